#pragma once
// A staff-room monitor showing one security camera. Use (while powered) clicks and cycles to the
// next camera; the label names the camera, green with signal, red with the "no signal" overlay
// without. An unpowered monitor is black with no label.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/widgets/TextMesh.h"

class CCTVCameraSystem;

class CTVMonitor : public lb::Component {
  LB_COMPONENT(CTVMonitor)

 public:
  static void Reflect(lb::ComponentTypeBuilder<CTVMonitor>& b);

  int monitorIndex = 0;  // its channel
  lb::Ref<CCTVCameraSystem> cameraSystem;
  lb::MaterialPtr currentMaterial;  // the screen's own material: colour and main texture are set
  int currentCamera = 0;
  bool hasPower = true;
  lb::Ref<lb::TextMesh> camNam;
  lb::Ref<lb::GameObject> noPower;  // "no signal" overlay
  std::string clickSound;           // clip name
  lb::Ref<lb::AudioSource> source;

  // What the screen shows now, set by the camera system: a live picture or the no-signal screen.
  bool showsSignal = false;

  void Start() override;
  void UseObject(bool byStalker);
  void GetPower();
  void LoosePower();
  void SetLabelVisible(bool visible);
  void SetOverlayVisible(bool visible);
};
