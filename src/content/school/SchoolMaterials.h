#pragma once
// The renderer materials of one school build, by name: the builder's own set (which exists even
// when the layout does not style it) with the layout's colours and texture recipes applied.
#include <map>
#include <string>

#include "content/SchoolLayout.h"
#include "platform/render/Material.h"

namespace content {

class SchoolMaterials {
 public:
  explicit SchoolMaterials(const SchoolLayout& layout);

  // The material called `name`; an unknown name logs an error and gives "concrete".
  lb::MaterialPtr Named(const std::string& name);

 private:
  std::map<std::string, lb::MaterialPtr> materials_;
};

}  // namespace content
