#include "game/GameScreens.h"

#include <memory>
#include <string>
#include <vector>

#include "building/SceneNames.h"
#include "game/Drevn_GameManager.h"
#include "game/RunSummaryLine.h"
#include "inventory/BatteryBar.h"
#include "inventory/ItemPickupNotification.h"
#include "localization/LanguageManager.h"
#include "localization/LanguageManagerGame.h"
#include "localization/LocalizedText.h"
#include "options/OptionsScreen.h"
#include "options/UICustomOptions.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyCode.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/FocusNavigator.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Resources.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/VectorShape.h"
#include "touch/TouchControls.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialHints.h"
#include "tutorial/TutorialText.h"
#include "uikit/HudIcons.h"
#include "uikit/ScreenKit.h"
#include "uikit/TouchControlsVisibility.h"
#include "world/LockerView.h"
#include "world/UIFloatingItem.h"

namespace gameflow {

using namespace screenkit;

namespace {

lb::GameObject* Gauge(lb::Engine& engine, lb::GameObject& parent, const std::string& name, float x,
                      const lb::Vector2& size) {
  lb::GameObject* gauge = MakeRect(engine, name, parent, {0.0f, 1.0f}, {x, -30.0f}, size);
  lb::Image* image = AddImage(*gauge, lb::Color(1.0f, 0.9f, 0.4f, 1.0f));
  image->imageType = lb::ImageType::Filled;
  gauge->SetActive(false);
  return gauge;
}

// The charge bar to the right of the battery icon: a dark groove and the fill.
void AddBatteryBar(lb::Engine& engine, lb::GameObject& gauge) {
  lb::GameObject* groove = MakeRect(engine, "BatteryBar", gauge, {1.0f, 0.5f}, {132.0f, 0.0f}, {120.0f, 12.0f});
  AddImage(*groove, lb::Color(0.05f, 0.05f, 0.05f, 0.75f));
  lb::GameObject* fillObject = MakeRect(engine, "Fill", *groove, {0.5f, 0.5f}, {0.0f, 0.0f}, {116.0f, 8.0f});
  lb::Image* fill = AddImage(*fillObject, lb::Color(0.86f, 0.84f, 0.74f, 1.0f));
  fill->imageType = lb::ImageType::Filled;
  groove->AddComponent<BatteryBar>()->fill = fill;
}

// The notification line template: the line itself, an icon child and a text child.
lb::GameObject* NotificationTemplate(lb::Engine& engine) {
  // The line is made as a template with no parent in the screens, so the notification panel itself
  // starts empty. Its children must be in place before the component is wired, because the
  // component is given their text and image.
  lb::GameObject* line = engine.CreateTemplate("NotificationLine");
  line->AddComponent<lb::RectTransform>()->Place({1.0f, 1.0f}, {-160.0f, -20.0f}, {300.0f, 36.0f});
  lb::GameObject* icon = engine.CreateTemplate("Icon");
  icon->transform().SetParent(&line->transform(), false);
  icon->AddComponent<lb::RectTransform>()->Place({0.0f, 0.5f}, {16.0f, 0.0f}, {28.0f, 28.0f});
  lb::Image* iconImage = AddImage(*icon, lb::Color::white());
  // The icon starts hidden, so a line shows text alone until the icon object is activated.
  icon->SetActive(false);
  lb::GameObject* text = engine.CreateTemplate("Text");
  text->transform().SetParent(&line->transform(), false);
  // Taken about their centres, the icon covers 2 to 30 and the text 40 to 300 of the line's 300
  // units, so a long text does not run under the icon.
  text->AddComponent<lb::RectTransform>()->Place({0.0f, 0.5f}, {170.0f, 0.0f}, {260.0f, 32.0f});
  auto* notification = line->AddComponent<ItemPickupNotification>();
  notification->ItemText = AddText(*text, "", 20, lb::TextAnchor::MiddleLeft);
  notification->ItemImage = iconImage;  // a clone points at its own text and icon
  return line;
}

// The inside of a shut locker: vent slits over the view and the "hidden" mark.
void BuildLockerView(lb::Engine& engine, lb::GameObject& hud) {
  lb::GameObject* root = MakeFill(engine, "LockerView", hud);
  auto* view = root->AddComponent<LockerView>();
  lb::GameObject* vents = MakeFill(engine, "Vents", *root);
  auto* shape = vents->AddComponent<lb::VectorShape>();
  shape->color = lb::Color(0.01f, 0.01f, 0.012f, 1.0f);
  LockerView::DrawVents(*shape);
  vents->SetActive(false);
  view->overlay = vents;
  lb::GameObject* mark = MakeRect(engine, "HiddenMark", *root, {0.5f, 1.0f}, {0.0f, -56.0f}, {200.0f, 40.0f});
  lb::GameObject* eye = MakeRect(engine, "Eye", *mark, {0.0f, 0.5f}, {24.0f, 0.0f}, {44.0f, 44.0f});
  AddImage(*eye, lb::Color(1.0f, 1.0f, 1.0f, 0.85f))->sprite = lb::Resources::LoadSprite("Hud/Hidden");
  lb::Text* label = MakeLabel(engine, "Label", *mark, {0.0f, 0.5f}, {116.0f, 0.0f}, {140.0f, 36.0f}, "Hidden", 22,
                              lb::TextAnchor::MiddleLeft);
  Localize(label, "hud.hidden");
  label->color = lb::Color(0.86f, 0.84f, 0.78f, 0.85f);
  mark->SetActive(false);
  view->hiddenMark = mark;
}

// The row of the hints that teach the controls in play: up to two parts, each a picture (on
// touch) and its words, high on the screen where nothing else is drawn.
TutorialHints* BuildTutorialHints(lb::Engine& engine, lb::GameObject& hud) {
  lb::GameObject* row = MakeRect(engine, "TutorialHint", hud, {0.5f, 1.0f}, {0.0f, -210.0f}, {1000.0f, 52.0f});
  auto* hints = row->AddComponent<TutorialHints>();
  for (int i = 0; i < 2; ++i) {
    lb::GameObject* part =
        MakeRect(engine, "Part" + std::to_string(i), *row, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 52.0f});
    AddImage(*part, lb::Color(0.0f, 0.0f, 0.0f, 0.55f));
    lb::GameObject* icon = MakeRect(engine, "Icon", *part, {0.5f, 0.5f}, {0.0f, 0.0f}, {44.0f, 44.0f});
    auto* shape = icon->AddComponent<lb::VectorShape>();
    shape->color = lb::Color(0.92f, 0.9f, 0.84f, 1.0f);
    lb::GameObject* words = MakeRect(engine, "Text", *part, {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 44.0f});
    lb::Text* text = AddText(*words, "", 22);
    text->alignment = lb::TextAnchor::MiddleCenter;
    part->SetActive(false);
    hints->parts.push_back({part, shape, text});
  }
  return hints;
}

// "Leave for the main menu?" over the pause menu. Nothing is saved on the way out, so the player
// is asked; Stay, Escape (which resumes) or the gamepad's B keep the game.
void BuildMainMenuConfirm(lb::Engine& engine, lb::GameObject& pause, Drevn_GameManager& gm,
                          lb::FocusNavigator* navigator, lb::Button& toMenu) {
  lb::GameObject* confirm = MakePanel(engine, "MainMenuConfirm", pause, lb::Color(0.03f, 0.02f, 0.02f, 0.96f));
  gm.MainMenuConfirm = confirm;
  Localize(MakeLabel(engine, "Question", *confirm, {0.5f, 0.5f}, {0.0f, 90.0f}, {900.0f, 60.0f},
                     "Leave for the main menu?", 36),
           "pause.confirm_title");
  Localize(MakeLabel(engine, "Warning", *confirm, {0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 40.0f},
                     "What you did since the last save is lost.", 22),
           "pause.confirm_body");
  // The dialog's pieces, shared by its buttons' actions.
  struct Confirm {
    lb::Ref<lb::GameObject> dialog, menuButton, stayObject;
    lb::Ref<lb::FocusNavigator> nav;
    lb::Ref<lb::Button> stay;
  };
  auto state = std::make_shared<Confirm>();
  state->dialog = confirm;
  state->nav = navigator;
  state->menuButton = &toMenu.gameObject();
  lb::Button* leave =
      MakeButton(engine, "LeaveButton", *confirm, {0.5f, 0.5f}, {-160.0f, -40.0f}, {280.0f, 56.0f}, "Leave", [] {
        if (Drevn_GameManager* m = Drevn_GameManager::Current()) m->ChangeScene(scene_name::MainMenu);
      });
  Localize(ButtonText(leave), "pause.confirm_leave");
  lb::Button* stay =
      MakeButton(engine, "StayButton", *confirm, {0.5f, 0.5f}, {160.0f, -40.0f}, {280.0f, 56.0f}, "Stay", [state] {
        if (state->dialog) state->dialog->SetActive(false);
        if (!state->nav) return;
        state->nav->modal = nullptr;
        state->nav->cancelButton = nullptr;
        state->nav->firstSelected = state->menuButton.get();
      });
  Localize(ButtonText(stay), "pause.confirm_stay");
  state->stay = stay;
  state->stayObject = &stay->gameObject();
  toMenu.onClick.AddListener([state] {
    if (!state->dialog) return;
    state->dialog->SetActive(true);
    if (!state->nav) return;
    state->nav->modal = state->dialog.get();
    state->nav->cancelButton = state->stay.get();
    state->nav->firstSelected = state->stayObject.get();
  });
  confirm->SetActive(false);
}

}  // namespace

void BuildGameScreens(lb::Engine& engine, lb::GameObject& managerObject, Drevn_GameManager& gm) {
  // The screens are built in the stored language (English when its table cannot be used).
  LanguageManager::UseStored();
  managerObject.AddComponent<LanguageManagerGame>();
  lb::GameObject* screens = MakeCanvas(engine, "GameScreens", 10, &managerObject.transform());

  // --- HUD ---
  lb::GameObject* hud = MakeFill(engine, "MainGamePanel", *screens);
  gm.MainGamePanel = hud;
  hud_icons::Register();
  BuildLockerView(engine, *hud);
  lb::GameObject* crosshair = MakeRect(engine, "Crosshair", *hud, {0.5f, 0.5f}, {0.0f, 0.0f}, {8.0f, 8.0f});
  gm.Crosshair = AddImage(*crosshair, lb::Color(1.0f, 1.0f, 1.0f, 0.8f));
  // Markers over things to find again (a key fallen from the hand).
  lb::GameObject* markers = MakeFill(engine, "FloatingIcons", *hud);
  markers->AddComponent<UIFloatingItem>()->icon = lb::Resources::LoadSprite("Hud/Key");
  // Health: the heart and its number, bottom left (on touch the stick sits above it).
  lb::GameObject* heart = MakeRect(engine, "HealthIcon", *hud, {0.0f, 0.0f}, {46.0f, 34.0f}, {36.0f, 36.0f});
  AddImage(*heart, lb::Color::white())->sprite = lb::Resources::LoadSprite("Hud/Health");
  gm.healthIcon = heart;
  gm.HealthText = MakeLabel(engine, "HealthText", *hud, {0.0f, 0.0f}, {146.0f, 34.0f}, {160.0f, 40.0f}, "100", 28,
                            lb::TextAnchor::MiddleLeft);
  gm.HintText = MakeLabel(engine, "HintText", *hud, {0.5f, 0.0f}, {0.0f, 120.0f}, {900.0f, 48.0f}, "", 26);
  gm.HintText->gameObject().SetActive(false);
  gm.NotificationPanel = MakeRect(engine, "NotificationPanel", *hud, {1.0f, 1.0f}, {-170.0f, -90.0f}, {320.0f, 160.0f});
  gm.NotificationTemplate = NotificationTemplate(engine);
  gm.WarningSprite = "Warning";

  // The prompt sits just under the crosshair, where the eye already is: the action with its key,
  // a second action under it, and what a locked door needs under both.
  gm.InteractUI = MakeRect(engine, "InteractUI", *hud, {0.5f, 0.5f}, {0.0f, -64.0f}, {480.0f, 80.0f});
  gm.KeyboardButton1 = MakeKeyPrompt(engine, "KeyboardButton1", *gm.InteractUI, {0.5f, 0.5f}, {0.0f, 20.0f});
  gm.KeyboardButton2 = MakeKeyPrompt(engine, "KeyboardButton2", *gm.InteractUI, {0.5f, 0.5f}, {0.0f, -20.0f});
  gm.InteractInfoUI = MakeRect(engine, "InteractInfoUI", *hud, {0.5f, 0.5f}, {0.0f, -122.0f}, {600.0f, 32.0f});
  AddText(*gm.InteractInfoUI, "", 20)->color = lb::Color(0.9f, 0.72f, 0.6f, 1.0f);
  gm.DownGrabUI = MakeRect(engine, "DownGrabUI", *hud, {0.5f, 0.0f}, {0.0f, 40.0f}, {720.0f, 40.0f});
  gm.GrabButton1 = MakeKeyPrompt(engine, "GrabButton1", *gm.DownGrabUI, {0.5f, 0.5f}, {-240.0f, 0.0f});
  gm.GrabButton2 = MakeKeyPrompt(engine, "GrabButton2", *gm.DownGrabUI, {0.5f, 0.5f}, {0.0f, 0.0f});
  gm.GrabButton3 = MakeKeyPrompt(engine, "GrabButton3", *gm.DownGrabUI, {0.5f, 0.5f}, {240.0f, 0.0f});
  gm.DownExamineUI = MakeRect(engine, "DownExamineUI", *hud, {0.5f, 0.0f}, {0.0f, 40.0f}, {720.0f, 40.0f});
  gm.ExamineButton1 = MakeKeyPrompt(engine, "ExamineButton1", *gm.DownExamineUI, {0.5f, 0.5f}, {-240.0f, 0.0f});
  gm.ExamineButton2 = MakeKeyPrompt(engine, "ExamineButton2", *gm.DownExamineUI, {0.5f, 0.5f}, {0.0f, 0.0f});
  gm.ExamineButton3 = MakeKeyPrompt(engine, "ExamineButton3", *gm.DownExamineUI, {0.5f, 0.5f}, {240.0f, 0.0f});

  gm.ValveSlider =
      MakeSlider(engine, "ValveSlider", *hud, {0.5f, 0.5f}, {0.0f, -80.0f}, {300.0f, 16.0f}, 0.0f, 10.0f, 0.0f);
  gm.ValveSlider->gameObject().SetActive(false);
  gm.saveNotification = MakeRect(engine, "SaveNotification", *hud, {1.0f, 0.0f}, {-80.0f, 60.0f}, {120.0f, 40.0f});
  AddImage(*gm.saveNotification, lb::Color(1.0f, 1.0f, 1.0f, 0.0f));
  gm.saveNotification->SetActive(false);
  // The battery's icon keeps its shape; the bar beside it shows the charge.
  gm.BatteryRemaining = Gauge(engine, *hud, "BatteryRemaining", 40.0f, {44.0f, 22.0f});
  AddBatteryBar(engine, *gm.BatteryRemaining);
  gm.OilRemaining = Gauge(engine, *hud, "OilRemaining", 220.0f, {120.0f, 16.0f});
  gm.AmmoUI = MakeRect(engine, "AmmoUI", *hud, {1.0f, 0.0f}, {-120.0f, 130.0f}, {200.0f, 60.0f});
  // Rounds in the cylinder, large, left of the slash; the carried bullets, smaller, right of it.
  gm.BulletsText = MakeLabel(engine, "BulletsText", *gm.AmmoUI, {0.0f, 0.5f}, {35.0f, 0.0f}, {90.0f, 50.0f}, "0", 28);
  MakeLabel(engine, "AmmoSlash", *gm.AmmoUI, {0.5f, 0.5f}, {0.0f, 0.0f}, {20.0f, 50.0f}, "/", 22);
  gm.MagazinesText =
      MakeLabel(engine, "MagazinesText", *gm.AmmoUI, {1.0f, 0.5f}, {-35.0f, 0.0f}, {90.0f, 50.0f}, "0", 22);
  gm.AmmoUI->SetActive(false);
  gm.PaperTextUI = MakePanel(engine, "PaperTextUI", *hud, lb::Color(0.92f, 0.88f, 0.78f, 0.95f));
  gm.PaperReadText = MakeLabel(engine, "PaperReadText", *gm.PaperTextUI, {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 560.0f},
                               "", 24, lb::TextAnchor::UpperLeft);
  gm.PaperReadText->color = lb::Color::black();
  gm.PaperTextUI->SetActive(false);
  gm.TabButtonPanel = MakePanel(engine, "TabButtonPanel", *hud, lb::Color(0.0f, 0.0f, 0.0f, 0.7f));
  gm.TabButtonPanel->SetActive(false);

  // --- pause panel ---
  // Buttons reach the live manager at click time (it is the scene's single instance).
  const auto withManager = [](void (*action)(Drevn_GameManager&)) {
    return [action] {
      if (Drevn_GameManager::Current()) action(*Drevn_GameManager::Current());
    };
  };
  lb::GameObject* pause = MakePanel(engine, "PauseGamePanel", *screens, lb::Color(0.0f, 0.0f, 0.0f, 0.75f));
  gm.PauseGamePanel = pause;
  auto* navigator = pause->AddComponent<lb::FocusNavigator>();
  // Escape is the pause key itself (the manager closes the panel with it): only the gamepad's B
  // backs out of the options here.
  navigator->cancelKeys = {lb::KeyCode::JoystickButton1};
  Localize(MakeLabel(engine, "Title", *pause, {0.5f, 1.0f}, {0.0f, -120.0f}, {600.0f, 80.0f}, "PAUSED", 48),
           "pause.title");
  lb::Button* resume = MakeButton(engine, "ResumeButton", *pause, {0.5f, 0.5f}, {0.0f, 40.0f}, {300.0f, 56.0f},
                                  "Resume", withManager([](Drevn_GameManager& m) {
                                    // Pausing hides the touch controls; resuming from the panel brings
                                    // them back (the second tap of the pause button does not).
                                    m.Unpause();
                                    if (m.Controller) m.Controller->SetActive(true);
                                  }));
  Localize(ButtonText(resume), "pause.resume");
  navigator->firstSelected = &resume->gameObject();
  // The options screen over the pause menu; its settings are loaded and applied at the level's
  // start-up by the UICustomOptions on the manager's object.
  lb::Ref<lb::FocusNavigator> nav = navigator;
  lb::Ref<lb::GameObject> resumeObject = &resume->gameObject();
  auto options = std::make_shared<options_screen::Parts>(options_screen::Build(
      engine, *pause, managerObject,
      [nav, resumeObject] {
        if (!nav) return;
        nav->modal = nullptr;
        nav->cancelButton = nullptr;
        nav->firstSelected = resumeObject.get();
      },
      navigator));
  // The options' sensitivity slider is the pause menu's: the manager mirrors it into the
  // "mouseSensitive" preference, the look reads it while no sensitivity is stored in the config.
  gm.mouseSlider = options->options->SensitivitySlider.get();
  lb::Button* optionsButton = MakeButton(engine, "OptionsButton", *pause, {0.5f, 0.5f}, {0.0f, -30.0f}, {300.0f, 56.0f},
                                         "Options", [options, nav] { options_screen::Show(*options, nav.get()); });
  Localize(ButtonText(optionsButton), "menu.options");
  lb::Button* toMenu =
      MakeButton(engine, "MainMenuButton", *pause, {0.5f, 0.5f}, {0.0f, -100.0f}, {300.0f, 56.0f}, "Main menu", [] {});
  Localize(ButtonText(toMenu), "pause.main_menu");
  BuildMainMenuConfirm(engine, *pause, gm, navigator, *toMenu);
  gm.optionsPanel = options->panel;
  lb::Ref<lb::GameObject> confirmRef = gm.MainMenuConfirm;
  gm.pauseEscape = [options, confirmRef] {
    if (confirmRef && confirmRef->activeSelf()) {
      const lb::Transform* stay = confirmRef->transform().Find("StayButton");
      if (auto* button = stay ? stay->gameObject().GetComponent<lb::Button>() : nullptr) button->onClick.Invoke();
      return true;
    }
    return options_screen::Escape(*options);
  };
  // The options panel was built first: it must draw over the pause menu's buttons.
  options->panel->transform().SetSiblingIndex(pause->transform().childCount() - 1);
  pause->SetActive(false);

  // --- death screen ---
  lb::GameObject* dead = MakePanel(engine, "PlayerDeadPanel", *screens, lb::Color(0.25f, 0.0f, 0.0f, 0.85f));
  gm.PlayerDeadPanel = dead;
  Localize(MakeLabel(engine, "Title", *dead, {0.5f, 0.5f}, {0.0f, 120.0f}, {800.0f, 90.0f}, "YOU DIED", 64),
           "dead.title");
  gm.deathCardText = MakeLabel(engine, "DeathCard", *dead, {0.5f, 0.5f}, {0.0f, 50.0f}, {1000.0f, 50.0f}, "", 30);
  gm.deathCardText->alignment = lb::TextAnchor::MiddleCenter;
  gm.deathTipText = MakeLabel(engine, "DeathTip", *dead, {0.5f, 0.5f}, {0.0f, 10.0f}, {1000.0f, 40.0f}, "", 24);
  gm.deathTipText->alignment = lb::TextAnchor::MiddleCenter;
  gm.deathTipText->color = lb::Color(0.95f, 0.8f, 0.7f, 1.0f);
  Localize(ButtonText(MakeButton(engine, "RetryButton", *dead, {0.5f, 0.5f}, {0.0f, -60.0f}, {300.0f, 56.0f}, "Retry",
                                 withManager([](Drevn_GameManager& m) { m.Retry(); }))),
           "dead.retry");
  Localize(ButtonText(MakeButton(engine, "MainMenuButton", *dead, {0.5f, 0.5f}, {0.0f, -130.0f}, {300.0f, 56.0f},
                                 "Main menu",
                                 withManager([](Drevn_GameManager& m) { m.ChangeScene(scene_name::MainMenu); }))),
           "pause.main_menu");
  RunSummaryLine::Add(engine, *dead, {0.0f, -200.0f});
  dead->SetActive(false);

  // --- completion screen ---
  lb::GameObject* complete = MakePanel(engine, "CompletePanel", *screens, lb::Color(0.0f, 0.0f, 0.0f, 0.9f));
  gm.CompletePanel = complete;
  Localize(MakeLabel(engine, "Title", *complete, {0.5f, 0.5f}, {0.0f, 160.0f}, {800.0f, 90.0f}, "YOU ESCAPED", 64),
           "complete.title");
  gm.completionTimerText =
      MakeLabel(engine, "CompletionTime", *complete, {0.5f, 0.5f}, {0.0f, 60.0f}, {600.0f, 50.0f}, "00h:00m:00s", 36);
  gm.rewardText = MakeLabel(engine, "RewardText", *complete, {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 40.0f},
                            "Fast escape! Finished in under five minutes.", 26);
  Localize(gm.rewardText.get(), "complete.reward");
  gm.rewardText->gameObject().SetActive(false);
  gm.cheatNoteText = MakeLabel(engine, "CheatNote", *complete, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 40.0f},
                               "The console's cheats were used: this escape does not count.", 24);
  Localize(gm.cheatNoteText.get(), "complete.cheats");
  gm.cheatNoteText->color = lb::Color(0.8f, 0.75f, 0.7f, 1.0f);
  gm.cheatNoteText->gameObject().SetActive(false);
  Localize(ButtonText(MakeButton(engine, "MainMenuButton", *complete, {0.5f, 0.5f}, {0.0f, -90.0f}, {300.0f, 56.0f},
                                 "Main menu",
                                 withManager([](Drevn_GameManager& m) { m.ChangeScene(scene_name::MainMenu); }))),
           "pause.main_menu");
  RunSummaryLine::Add(engine, *complete, {0.0f, -160.0f});
  complete->SetActive(false);

  // --- touch controls and quick-time buttons ---
  lb::GameObject* touchRig = MakeCanvas(engine, "TouchControls", 20, &managerObject.transform());
  gm.touchRigDisplay = touchRig;
  touchRig->AddComponent<TouchControlsVisibility>();
  lb::GameObject* controller = MakeFill(engine, "Controller", *touchRig);
  gm.Controller = controller;
  gm.gameButtons = {controller};
  // Stick, look area and context buttons under the controller; pause and quick-time buttons on the
  // rig, which the manager shows one at a time during the stab escape.
  TouchControls* touch = BuildTouchControls(engine, *touchRig, *controller);
  gm.quickTimeButtons = {touch->quickLeft.get(), touch->quickRight.get()};
  for (auto& b : gm.quickTimeButtons) b->SetActive(false);
  // The escape's prompt names the keys, for the desktop and gamepad player as much as for touch.
  gm.quickTimePrompt =
      MakeLabel(engine, "QuickTimePrompt", *hud, {0.5f, 0.5f}, {0.0f, -160.0f}, {1220.0f, 50.0f}, "", 28);
  gm.quickTimePrompt->alignment = lb::TextAnchor::MiddleCenter;
  gm.quickTimePrompt->text.reserve(256);  // the prompt is copied in when a stab starts
  gm.quickTimePrompt->gameObject().SetActive(false);

  // --- tutorial ---
  // See-through enough that the dark hall shows behind the text.
  lb::GameObject* tutorial = MakePanel(engine, scene_object::Tutorial, *screens, lb::Color(0.0f, 0.0f, 0.0f, 0.6f));
  MakeLabel(engine, "Title", *tutorial, {0.5f, 1.0f}, {0.0f, -90.0f}, {900.0f, 70.0f}, "LAST BELL", 52);
  lb::Text* body =
      MakeLabel(engine, "Body", *tutorial, {0.5f, 0.5f}, {0.0f, 40.0f}, {1000.0f, 160.0f}, TutorialText::Intro(), 28);
  Localize(body, "tutorial.body");
  lb::Text* closeLine = MakeLabel(engine, "CloseLine", *tutorial, {0.5f, 0.0f}, {0.0f, 160.0f}, {900.0f, 40.0f},
                                  TutorialText::CloseLine(InputDevice::KeyboardMouse), 22);
  closeLine->color = lb::Color(0.75f, 0.72f, 0.66f, 1.0f);
  auto* tutorialComponent = tutorial->AddComponent<Tutorial>();
  tutorialComponent->Controller = controller;
  tutorialComponent->gamemanager = &gm;
  tutorialComponent->bodyText = body;
  tutorialComponent->closeText = closeLine;
  tutorialComponent->hints = BuildTutorialHints(engine, *hud);
  lb::Engine* e = &engine;
  lb::Button* continueButton =
      MakeButton(engine, "ContinueButton", *tutorial, {0.5f, 0.0f}, {0.0f, 90.0f}, {300.0f, 56.0f}, "Continue", [e] {
        if (lb::GameObject* screen = e->Find(scene_object::Tutorial)) {
          if (Tutorial* t = screen->GetComponent<Tutorial>()) t->Onclick();
        }
      });
  Localize(ButtonText(continueButton), "tutorial.continue");
}

}  // namespace gameflow
