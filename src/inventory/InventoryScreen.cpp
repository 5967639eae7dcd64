/*
 * Builds the inventory screen in code and connects it to an Inventory. Build lays out the frame,
 * grid, texts and buttons under the panel, and stores the pieces in the inventory's public fields,
 * which the inventory then works with. The slot and stack templates are made here but not placed
 * in the grid; the inventory makes its slots and stacks from them. Control flows back through the
 * button handlers and through OnPointerClick for the panel's background, each of which calls a
 * method of the inventory.
 */
#include "inventory/InventoryScreen.h"

#include "inventory/Inventory.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventorySlot.h"
#include "platform/core/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/FocusNavigator.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "uikit/ScreenKit.h"

using namespace screenkit;

namespace {

const lb::Color kFrame{0.34f, 0.29f, 0.26f, 0.85f};
const lb::Color kPanel{0.03f, 0.025f, 0.025f, 0.84f};
const lb::Color kSlotBack{0.035f, 0.03f, 0.028f, 0.96f};

// A null parent leaves the template at the root, as for the slot and the stack. Their inner parts
// are given a parent so that they belong to the template.
lb::GameObject* TemplateRect(lb::Engine& engine, const char* name, lb::GameObject* parent) {
  lb::GameObject* object = engine.CreateTemplate(name);
  if (parent) object->transform().SetParent(&parent->transform(), false);
  object->AddComponent<lb::RectTransform>();
  return object;
}

// A slot: a thin frame (tinted by the slot's state) around a dark well, a button for the tap.
lb::GameObject* SlotTemplate(lb::Engine& engine, float size) {
  lb::GameObject* slot = TemplateRect(engine, "InventorySlot", nullptr);
  slot->GetComponent<lb::RectTransform>()->Place({0.0f, 1.0f}, {0.0f, 0.0f}, {size, size});
  auto* component = slot->AddComponent<InventorySlot>();
  component->frame = AddImage(*slot, lb::Color::white(), true);
  lb::GameObject* well = TemplateRect(engine, "Well", slot);
  auto* wellRect = well->GetComponent<lb::RectTransform>();
  wellRect->StretchToParent();
  // A stretched rect with a negative sizeDelta is smaller than its parent: an 84 unit slot gets an
  // 82 unit well, leaving one unit of frame on each side.
  wellRect->sizeDelta = {-2.0f, -2.0f};  // a one-pixel frame
  AddImage(*well, kSlotBack);
  auto* button = slot->AddComponent<lb::Button>();
  SetMenuTints(*button);
  return slot;
}

// A stack: its icon filling the slot (draggable) and the amount in the lower right.
lb::GameObject* StackTemplate(lb::Engine& engine) {
  lb::GameObject* stack = TemplateRect(engine, "InventoryStack", nullptr);
  auto* rect = stack->GetComponent<lb::RectTransform>();
  rect->StretchToParent();
  // Leaves 7 units free on each side, so in an 84 unit slot the icon area is 70 units square.
  rect->sizeDelta = {-14.0f, -14.0f};
  auto* data = stack->AddComponent<InventoryItemData>();
  data->icon = AddImage(*stack, lb::Color(0.92f, 0.9f, 0.86f, 1.0f), true);
  data->icon->preserveAspect = true;
  lb::GameObject* amount = TemplateRect(engine, "Amount", stack);
  amount->GetComponent<lb::RectTransform>()->Place({1.0f, 0.0f}, {2.0f, -4.0f}, {60.0f, 24.0f});
  // The "0" is only a placeholder; InventoryItemData::Update overwrites it once the stack has its
  // item.
  data->textAmount = AddText(*amount, "0", 16, lb::TextAnchor::LowerRight, kMenuText);
  return stack;
}

}  // namespace

void InventoryScreen::Reflect(lb::ComponentTypeBuilder<InventoryScreen>& b) {
  b.Field("inventory", &InventoryScreen::inventory);
}

void InventoryScreen::OnPointerClick(lb::PointerEventData&) {
  if (inventory) inventory->BackgroundClicked();
}

// Call it once per panel, since a second call would add another component, navigator and frame on
// top of the first. The inventory must outlive the panel's buttons, whose handlers hold a plain
// pointer to it.
void InventoryScreen::Build(lb::Engine& engine, lb::GameObject& panel, Inventory& inventory) {
  panel.AddComponent<InventoryScreen>()->inventory = &inventory;
  auto* navigator = panel.AddComponent<lb::FocusNavigator>();
  navigator->cancelKeys = {lb::KeyCode::JoystickButton1};

  // The frame: a hairline border behind the dark body.
  lb::GameObject* border = MakeRect(engine, "InventoryFrame", panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {904.0f, 484.0f});
  AddImage(*border, kFrame);
  // The body is 4 units smaller than the border in both directions, so 2 units of the border show
  // on each side.
  lb::GameObject* body = MakeRect(engine, "InventoryBody", *border, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 480.0f});
  AddImage(*body, kPanel);
  MakeLabel(engine, "Title", *body, {0.0f, 1.0f}, {30.0f, -14.0f}, {300.0f, 36.0f}, "BELONGINGS", 20,
            lb::TextAnchor::MiddleLeft)
      ->color = kMenuDimText;
  lb::GameObject* rule = MakeRect(engine, "Rule", *body, {0.5f, 1.0f}, {0.0f, -54.0f}, {860.0f, 1.0f});
  AddImage(*rule, kFrame);

  // The grid and the inventory's layout fields must agree, so both come from these two values.
  // Four slots and three gaps make 4 * 84 + 3 * 10 = 366 units, which is also the height written
  // out for the divider below.
  const float slot = 84.0f, gap = 10.0f;
  inventory.slotSize = slot;
  inventory.slotGap = gap;
  inventory.gridColumns = 4;
  // The grid on the left (room for four rows: the most slots backpacks give), the selected item's
  // title and description on the right above the action row.
  lb::GameObject* grid =
      MakeRect(engine, "SlotsPanel", *body, {0.0f, 1.0f}, {30.0f, -80.0f}, {4 * slot + 3 * gap, 4 * slot + 3 * gap});
  // A dragged stack is moved to this panel's parent, here the body, so the grid needs a parent
  // that can hold and draw a stack.
  inventory.SlotsPanel = grid;
  inventory.inventorySlot = SlotTemplate(engine, slot);
  inventory.inventoryItem = StackTemplate(engine);
  // These replace the inventory's default colours and tint the white frame of the slot template.
  inventory.slotNormal = lb::Color(0.3f, 0.27f, 0.25f, 0.9f);
  inventory.slotSelected = lb::Color(0.62f, 0.16f, 0.11f, 1.0f);
  inventory.slotDisabled = lb::Color(0.16f, 0.14f, 0.13f, 0.6f);
  lb::GameObject* divider = MakeRect(engine, "Divider", *body, {0.0f, 1.0f}, {425.0f, -80.0f}, {1.0f, 366.0f});
  AddImage(*divider, kFrame);

  inventory.ItemLabel = MakeLabel(engine, "ItemLabel", *body, {0.0f, 1.0f}, {450.0f, -80.0f}, {420.0f, 36.0f}, "", 22,
                                  lb::TextAnchor::MiddleLeft);
  inventory.ItemLabel->color = kMenuText;
  inventory.ItemDescription = MakeLabel(engine, "ItemDescription", *body, {0.0f, 1.0f}, {450.0f, -126.0f},
                                        {420.0f, 250.0f}, "", 16, lb::TextAnchor::UpperLeft);
  inventory.ItemDescription->color = kMenuDimText;

  // The buttons are under the inventory's own object: it outlives every click.
  Inventory* target = &inventory;
  // The helper itself may capture by reference because it is used only inside Build. The click
  // handler runs long after Build has returned, so it copies target and act; act is a plain
  // function pointer, which is why the lambdas passed below capture nothing.
  const auto button = [&](const char* name, float x, const char* caption, void (*act)(Inventory&)) {
    lb::Button* b = MakeButton(engine, name, *body, {1.0f, 0.0f}, {x, 34.0f}, {128.0f, 40.0f}, caption,
                               [target, act] { act(*target); });
    SetMenuTints(*b);
    // Buttons start disabled because nothing is selected yet.
    b->interactable = false;
    return b;
  };
  // The x positions are 140 units apart: a button width of 128 and a gap of 12. Change them
  // together with the width.
  inventory.UseButton = button("UseButton", -310.0f, "Use", [](Inventory& i) { i.UseItem(); });
  inventory.DropButton = button("DropButton", -170.0f, "Drop", [](Inventory& i) { i.DropItemGround(-1); });
  inventory.CombineButton = button("CombineButton", -30.0f, "Combine", [](Inventory& i) { i.CombineItem(); });
  inventory.TabButtonPanel = &panel;
}
