// References: which conversions a Ref makes by itself, the checked one made by name, and that a
// converted reference still reads as empty once its object is gone.
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/core/Engine.h"
#include "support/TestEngine.h"

// GCC 12 cannot see that a live object keeps its own count on the token that several Refs in one
// test body share, and takes each Ref's release for a possible free of it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif

namespace {

// A base the way the game's interfaces are one: a component class with no type of its own.
class Shape : public lb::Component {};

class Circle : public Shape {
  LB_COMPONENT(Circle)
 public:
  float radius = 2.0f;
};

class Square : public Shape {
  LB_COMPONENT(Square)
};

// Upwards by itself; downwards and sideways never by itself, but downwards when asked by name.
static_assert(std::is_convertible_v<lb::Ref<Circle>, lb::Ref<Shape>>);
static_assert(std::is_convertible_v<lb::Ref<Circle>, lb::Ref<lb::Component>>);
static_assert(!std::is_convertible_v<lb::Ref<Shape>, lb::Ref<Circle>>);
static_assert(!std::is_convertible_v<lb::Ref<lb::Component>, lb::Ref<Shape>>);
static_assert(!std::is_convertible_v<lb::Ref<Circle>, lb::Ref<Square>>);
static_assert(std::is_constructible_v<lb::Ref<Circle>, lb::Ref<Shape>>);

TEST(Ref, ConvertsUpByItselfAndDownOnlyWhenTheObjectIsOne) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* object = engine->CreateGameObject("shapes");
  Circle* circle = object->AddComponent<Circle>();
  Square* square = object->AddComponent<Square>();

  const lb::Ref<Shape> asShape = lb::Ref<Circle>(circle);
  EXPECT_EQ(asShape.get(), circle);

  const lb::Ref<Circle> back(asShape);
  EXPECT_EQ(back.get(), circle);
  EXPECT_FLOAT_EQ(back->radius, 2.0f);

  const lb::Ref<Shape> squareAsShape(square);
  EXPECT_FALSE(lb::Ref<Circle>(squareAsShape)) << "a square is no circle: the checked form holds nothing";
  EXPECT_FALSE(lb::Ref<Circle>(lb::Ref<Shape>()));
}

TEST(Ref, AConvertedReferenceEmptiesWithItsObject) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* object = engine->CreateGameObject("shape");
  const lb::Ref<lb::Component> erased(object->AddComponent<Circle>());
  const lb::Ref<Circle> typed(erased);
  const lb::Ref<Shape> up = typed;
  ASSERT_TRUE(typed);
  engine->Destroy(object);
  engine->Step(1.0f / 60.0f);
  EXPECT_FALSE(erased);
  EXPECT_FALSE(typed);
  EXPECT_FALSE(up);
}

}  // namespace
