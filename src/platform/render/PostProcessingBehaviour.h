#pragma once
// The post-processing stack of a camera: put it on the camera's object with a profile. The
// renderer applies the profile while this component is enabled.
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/render/PostProcessProfile.h"

namespace lb {

class PostProcessingBehaviour : public Component {
  LB_COMPONENT(PostProcessingBehaviour)

 public:
  static void Reflect(ComponentTypeBuilder<PostProcessingBehaviour>& b) { b.Copied(&PostProcessingBehaviour::profile); }

  PostProcessProfilePtr profile;
};

}  // namespace lb
