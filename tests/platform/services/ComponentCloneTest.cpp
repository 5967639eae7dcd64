// Engine components cloned through their type records: every authored field, the enabled flag and
// the shared non-authored state (meshes, clips, materials, shapes) reach the clone, references
// inside the cloned widget tree point at the clone's parts, and a clone behaves like its template.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/LipSyncPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TrailRenderer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextMesh.h"
#include "platform/widgets/Toggle.h"
#include "support/TestEngine.h"

namespace {

// Checks that instantiating a template carries a component's whole state over, first with a table
// of cases run through one loop, then with two fuller objects. A case supplies a component, JSON
// for its authored fields and, where state lives outside those fields, a step that sets it and a
// comparison that reads it back. The loop fills the template completely before cloning, so the
// clone can only get these values from the template. The later tests check that assets such as
// meshes and clips stay shared, while references between parts of the cloned tree move to the
// clone's parts.
struct CloneCase {
  const char* type;
  // Returns the base class so that components of different types fit in one table.
  std::function<lb::Component*(lb::GameObject&)> add;
  const char* fields;  // non-default values of authored fields
  // Optional: sets shared state that is not authored, and checks the clone has the same.
  std::function<void(lb::Component&)> prepare;
  // Left empty when the authored fields are all there is to compare; the loop tests for that
  // before calling.
  std::function<bool(const lb::Component& original, const lb::Component& clone)> sameShared;
};

// Wraps the templated AddComponent in a plain function with the base return type, which a case can
// store, as in Add<lb::Light>.
template <class T>
lb::Component* Add(lb::GameObject& g) {
  return g.AddComponent<T>();
}

// Builds a comparison from a getter by applying it to both components and comparing the results
// with ==. The casts are unchecked, so T must be the class the same case adds. Where the getter
// returns a shared pointer, equal means the very same asset, not a copy with equal contents.
template <class T, class F>
std::function<bool(const lb::Component&, const lb::Component&)> Same(F member) {
  return [member](const lb::Component& a, const lb::Component& b) {
    return member(static_cast<const T&>(a)) == member(static_cast<const T&>(b));
  };
}

// Builds the table afresh for the caller. Cases that stop after the JSON leave prepare and
// sameShared empty.
std::vector<CloneCase> Cases() {
  // Used by the mesh renderer, particle and trail cases. Their lambdas capture the pointer by
  // value, so the material outlives this function.
  const lb::MaterialPtr material = lb::Material::Create("Chalk");
  return {
      {"AudioSource", Add<lb::AudioSource>, R"({"volume": 0.25, "pitch": 1.5, "loop": true, "maxDistance": 12})",
       [](lb::Component& c) { static_cast<lb::AudioSource&>(c).clip = lb::AudioClip::Create("bell", 2.0f); },
       Same<lb::AudioSource>([](const lb::AudioSource& s) { return s.clip; })},
      {"LipSyncPlayer", Add<lb::LipSyncPlayer>, R"({"curveRate": 12, "volume": 0.5})"},
      {"BoxCollider", Add<lb::BoxCollider>, R"({"isTrigger": true, "size": {"x": 2, "y": 3, "z": 4}})"},
      {"CharacterController", Add<lb::CharacterController>,
       R"({"isTrigger": true, "height": 1.2, "radius": 0.3, "stepOffset": 0.1, "pushMass": 5})"},
      {"MeshCollider", Add<lb::MeshCollider>, R"({"isTrigger": true})",
       [](lb::Component& c) {
         // One triangle: three vertices and three indices. The comparison folds both counts into
         // one number, 3 + 10 × 3 = 33, so a clone missing either list gives a different result.
         static_cast<lb::MeshCollider&>(c).SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
       },
       Same<lb::MeshCollider>([](const lb::MeshCollider& m) { return m.vertices().size() + 10 * m.indices().size(); })},
      {"HingeJoint", Add<lb::HingeJoint>, R"({"axis": {"x": 0, "y": 1, "z": 0}, "useLimits": true})",
       [](lb::Component& c) {
         // Both limits are folded into one number, -90 × 1000 + 45 = -89955, so losing or swapping
         // them shows.
         static_cast<lb::HingeJoint&>(c).limits = {-90.0f, 45.0f};
       },
       Same<lb::HingeJoint>([](const lb::HingeJoint& h) { return h.limits.min * 1000 + h.limits.max; })},
      {"MeshRenderer", Add<lb::MeshRenderer>, R"({"receiveShadows": false, "shadowCastingMode": 0})",
       [material](lb::Component& c) { static_cast<lb::MeshRenderer&>(c).SetSharedMaterial(material); },
       Same<lb::MeshRenderer>([](const lb::MeshRenderer& r) { return r.sharedMaterial(); })},
      {"ParticleSystem", Add<lb::ParticleSystem>,
       R"({"duration": 2, "loop": false, "playOnAwake": false, "startColor": {"r": 1, "g": 0, "b": 0, "a": 1},
           "maxParticles": 32})",
       [material](lb::Component& c) {
         auto& p = static_cast<lb::ParticleSystem&>(c);
         p.material = material;
         // This is the value the comparison reads back. It sits in the nested emission settings,
         // not among the fields in the JSON.
         p.emission.rateOverTime = 3.0f;
       },
       Same<lb::ParticleSystem>([](const lb::ParticleSystem& p) { return p.emission.rateOverTime; })},
      {"TrailRenderer", Add<lb::TrailRenderer>, R"({"emitting": false, "time": 2, "maxPoints": 16})",
       [material](lb::Component& c) { static_cast<lb::TrailRenderer&>(c).material = material; },
       Same<lb::TrailRenderer>([](const lb::TrailRenderer& t) { return t.material; })},
      {"Light", Add<lb::Light>, R"({"intensity": 3, "range": 4, "shadowStrength": 0.5})",
       [](lb::Component& c) { static_cast<lb::Light&>(c).cullingMask = lb::LayerMask::Of(3); },
       Same<lb::Light>([](const lb::Light& l) { return l.cullingMask.value; })},
      {"Camera", Add<lb::Camera>, R"({"fieldOfView": 40, "depth": 2})",
       [](lb::Component& c) { static_cast<lb::Camera&>(c).cullingMask = lb::LayerMask::Of(5); },
       Same<lb::Camera>([](const lb::Camera& cam) { return cam.cullingMask.value; })},
      {"Animation", Add<lb::Animation>, R"({"playAutomatically": false, "wrapMode": "Loop", "useUnscaledTime": true})",
       [](lb::Component& c) { static_cast<lb::Animation&>(c).AddClip(lb::AnimationClip::Create("Open", 1.0f)); },
       Same<lb::Animation>([](const lb::Animation& a) { return a.GetClip("Open"); })},
      {"Animator", Add<lb::Animator>, R"({"speed": 2, "applyRootMotion": true, "lookAtBone": "Head"})",
       [](lb::Component& c) {
         static_cast<lb::Animator&>(c).SetController(std::make_shared<lb::AnimatorController>());
       },
       Same<lb::Animator>([](const lb::Animator& a) { return a.controller(); })},
      {"Button", Add<lb::Button>, R"({"interactable": false, "pressedColor": {"r": 1, "g": 0, "b": 0, "a": 1}})"},
      {"Toggle", Add<lb::Toggle>, R"({"interactable": false, "isOn": false})"},
      {"Slider", Add<lb::Slider>, R"({"minValue": 2, "maxValue": 8, "wholeNumbers": true, "value": 5})"},
      {"Dropdown", Add<lb::Dropdown>, R"({"value": 1, "normalColor": {"r": 0, "g": 1, "b": 0, "a": 1}})",
       [](lb::Component& c) {
         // The options arrive after the JSON has been loaded, because they are not part of it. The
         // comparison then looks at how many each side has.
         static_cast<lb::Dropdown&>(c).AddOptions(std::vector<std::string>{"Low", "High"});
       },
       Same<lb::Dropdown>([](const lb::Dropdown& d) { return d.options().size(); })},
      {"Image", Add<lb::Image>, R"({"fillAmount": 0.5, "fillOrigin": 1, "fillClockwise": false})",
       [](lb::Component& c) { static_cast<lb::Image&>(c).sprite = std::make_shared<lb::Sprite>(); },
       Same<lb::Image>([](const lb::Image& i) { return i.sprite; })},
      {"Text", Add<lb::Text>, R"({"text": "Run", "fontSize": 30, "wrap": false})"},
      {"RawImage", Add<lb::RawImage>, R"({"raycastTarget": false})",
       [](lb::Component& c) {
         // The comparison adds x and width, 0.5 + 0.25 = 0.75, where a full rectangle from 0 with
         // width 1 would give 1.
         static_cast<lb::RawImage&>(c).uvRect = {0.5f, 0.5f, 0.25f, 0.25f};
       },
       Same<lb::RawImage>([](const lb::RawImage& r) { return r.uvRect.x + r.uvRect.width; })},
      {"TextMesh", Add<lb::TextMesh>, R"({"text": "A1", "characterSize": 0.5, "lineSpacing": 2})"},
  };
}

// Runs every case through the same steps: add, load, prepare, disable, clone, compare. The order
// matters, as anything set on the template after Instantiate would not reach the clone.
TEST(ComponentClone, EngineComponentsCloneTheirFieldsEnabledFlagAndSharedState) {
  auto engine = testing_support::MakeEngine();
  // Spans all the cases, so an error logged while loading or cloning any of them fails the final
  // count.
  lb::LogCapture log;
  for (const CloneCase& c : Cases()) {
    SCOPED_TRACE(c.type);
    lb::GameObject* original = engine->CreateTemplate(std::string(c.type) + "Template");
    lb::Component* source = c.add(*original);
    const lb::ComponentType& type = source->type();
    // Taken before loading, so the check below can prove that the JSON really changed something. A
    // case that left the defaults in place would match its clone even if no field were copied.
    const lb::Json defaults = type.SaveFields(*source, false);
    ASSERT_TRUE(type.LoadFields(*source, lb::Json::parse(c.fields)));
    ASSERT_NE(type.SaveFields(*source, false), defaults) << "the case changes no field";
    // Runs after the fields are loaded, so loading cannot overwrite what it sets.
    if (c.prepare) c.prepare(*source);
    // Done last and on purpose different from a newly added component, which starts enabled. A
    // clone that ignored the flag would come out enabled.
    source->SetEnabled(false);

    lb::GameObject* clone = engine->Instantiate(*original);
    // Stops here if the clone has no component, which would make the index below invalid, and also
    // catches one added twice.
    ASSERT_EQ(clone->components().size(), 1u);
    const lb::Component& copy = *clone->components()[0];
    // Compares addresses: both components must refer to the same type record, so the clone is of
    // the same class and its fields can be saved through that record.
    EXPECT_EQ(&copy.type(), &type);
    EXPECT_EQ(type.SaveFields(copy, false), type.SaveFields(*source, false));
    EXPECT_FALSE(copy.enabled());
    if (c.sameShared) {
      EXPECT_TRUE(c.sameShared(*source, copy)) << "shared state not cloned";
    }
  }
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 0);
}

TEST(ComponentClone, ACloneDrawsTheSameMeshAndPlaysTheSameClip) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* original = engine->CreateTemplate("Bell");
  const lb::MeshPtr mesh = lb::Mesh::SharedPrimitive(lb::PrimitiveType::Cylinder);
  const lb::MaterialPtr brass = lb::Material::Create("Brass");
  original->AddComponent<lb::MeshFilter>(mesh);
  original->AddComponent<lb::MeshRenderer>()->SetSharedMaterial(brass);
  // Three seconds long, so the clone's bell is still sounding after the single frame of 1/60 s
  // below.
  const lb::AudioClipPtr ring = lb::AudioClip::Create("ring", 3.0f);
  original->AddComponent<lb::AudioSource>()->clip = ring;  // plays on awake

  lb::GameObject* clone = engine->Instantiate(*original, {2, 0, 0}, lb::Quaternion::identity());
  // One frame is run before checking, so that what the clone does on starting up has happened.
  engine->Step(1.0f / 60.0f);
  const auto& drawn = engine->Get<lb::RenderWorld>().renderers();
  ASSERT_EQ(drawn.size(), 1u) << "only the clone is drawn, never the template";
  EXPECT_EQ(drawn[0], clone->GetComponent<lb::MeshRenderer>());
  // The renderer finds the mesh through the filter on its own object, so this must be there before
  // the mesh can be compared.
  ASSERT_NE(drawn[0]->meshFilter(), nullptr);
  // Pointer comparison: mesh, material and clip are shared with the template rather than
  // duplicated.
  EXPECT_EQ(drawn[0]->meshFilter()->mesh, mesh);
  EXPECT_EQ(drawn[0]->sharedMaterial(), brass);
  auto* voice = clone->GetComponent<lb::AudioSource>();
  EXPECT_EQ(voice->clip, ring);
  EXPECT_TRUE(voice->isPlaying());
  // The template has the same clip and play-on-awake setting but stays silent, as it is only a
  // source for clones.
  EXPECT_FALSE(original->GetComponent<lb::AudioSource>()->isPlaying());
}

TEST(ComponentClone, WidgetReferencesPointAtTheClonesOwnParts) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* row = engine->CreateTemplate("Row");
  auto* tint = row->AddComponent<lb::Image>();
  auto* slider = row->AddComponent<lb::Slider>();
  // One reference to a component on the same object and, below, one to a component on a child.
  // Cloning has to redirect both kinds.
  slider->targetGraphic = tint;
  lb::GameObject* fill = engine->CreateTemplate("Fill");
  fill->transform().SetParent(&row->transform(), false);
  slider->fillRect = fill->AddComponent<lb::RectTransform>();

  lb::GameObject* clone = engine->Instantiate(*row);
  auto* cloned = clone->GetComponent<lb::Slider>();
  // A reference copied as it stands would still point at the template's image.
  EXPECT_EQ(cloned->targetGraphic.get(), clone->GetComponent<lb::Image>());
  // Checked first because the next line takes child 0 without looking.
  ASSERT_EQ(clone->transform().childCount(), 1);
  EXPECT_EQ(cloned->fillRect.get(), clone->transform().GetChild(0)->gameObject().GetComponent<lb::RectTransform>());
  // Its value drives its own fill, not the template's.
  cloned->SetValue(0.25f);
  // With the slider's range left as it is, a value of 0.25 puts the right edge of the fill at a
  // quarter of the width.
  EXPECT_FLOAT_EQ(cloned->fillRect->anchorMax.x, 0.25f);
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.5f) << "the template's fill keeps its authored anchor";
}

}  // namespace
