#include "game/GameScreens.h"

#include <memory>
#include <string>
#include <vector>

#include "building/SceneNames.h"
#include "game/Drevn_GameManager.h"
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
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "touch/TouchControls.h"
#include "tutorial/Tutorial.h"
#include "uikit/ScreenKit.h"
#include "uikit/TouchControlsVisibility.h"

namespace gameflow {

using namespace screenkit;

namespace {

lb::GameObject* Gauge(lb::Engine& engine, lb::GameObject& parent, const std::string& name, float x) {
  lb::GameObject* gauge = MakeRect(engine, name, parent, {0.0f, 1.0f}, {x, -30.0f}, {120.0f, 16.0f});
  lb::Image* image = AddImage(*gauge, lb::Color(1.0f, 0.9f, 0.4f, 1.0f));
  image->imageType = lb::ImageType::Filled;
  gauge->SetActive(false);
  return gauge;
}

// The notification line template: the line itself, an icon child and a text child.
lb::GameObject* NotificationTemplate(lb::Engine& engine) {
  lb::GameObject* line = engine.CreateTemplate("NotificationLine");
  line->AddComponent<lb::RectTransform>()->Place({1.0f, 1.0f}, {-160.0f, -20.0f}, {300.0f, 36.0f});
  lb::GameObject* icon = engine.CreateTemplate("Icon");
  icon->transform().SetParent(&line->transform(), false);
  icon->AddComponent<lb::RectTransform>()->Place({0.0f, 0.5f}, {16.0f, 0.0f}, {28.0f, 28.0f});
  lb::Image* iconImage = AddImage(*icon, lb::Color::white());
  icon->SetActive(false);
  lb::GameObject* text = engine.CreateTemplate("Text");
  text->transform().SetParent(&line->transform(), false);
  text->AddComponent<lb::RectTransform>()->Place({0.0f, 0.5f}, {170.0f, 0.0f}, {260.0f, 32.0f});
  auto* notification = line->AddComponent<ItemPickupNotification>();
  notification->ItemText = AddText(*text, "", 20, lb::TextAnchor::MiddleLeft);
  notification->ItemImage = iconImage;  // a clone points at its own text and icon
  return line;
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
  lb::GameObject* crosshair = MakeRect(engine, "Crosshair", *hud, {0.5f, 0.5f}, {0.0f, 0.0f}, {8.0f, 8.0f});
  gm.Crosshair = AddImage(*crosshair, lb::Color(1.0f, 1.0f, 1.0f, 0.8f));
  gm.HealthText = MakeLabel(engine, "HealthText", *hud, {0.0f, 0.0f}, {90.0f, 30.0f}, {160.0f, 40.0f}, "100", 28,
                            lb::TextAnchor::MiddleLeft);
  gm.HintText = MakeLabel(engine, "HintText", *hud, {0.5f, 0.0f}, {0.0f, 120.0f}, {900.0f, 48.0f}, "", 26);
  gm.HintText->gameObject().SetActive(false);
  gm.NotificationPanel = MakeRect(engine, "NotificationPanel", *hud, {1.0f, 1.0f}, {-170.0f, -90.0f}, {320.0f, 160.0f});
  gm.NotificationTemplate = NotificationTemplate(engine);
  gm.WarningSprite = "Warning";

  gm.InteractUI = MakeRect(engine, "InteractUI", *hud, {0.5f, 0.0f}, {0.0f, 200.0f}, {480.0f, 80.0f});
  gm.KeyboardButton1 = MakeKeyPrompt(engine, "KeyboardButton1", *gm.InteractUI, {0.5f, 0.5f}, {-120.0f, 0.0f});
  gm.KeyboardButton2 = MakeKeyPrompt(engine, "KeyboardButton2", *gm.InteractUI, {0.5f, 0.5f}, {120.0f, 0.0f});
  gm.InteractInfoUI = MakeRect(engine, "InteractInfoUI", *hud, {0.5f, 0.0f}, {0.0f, 250.0f}, {480.0f, 32.0f});
  AddText(*gm.InteractInfoUI, "", 20);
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
  gm.BatteryRemaining = Gauge(engine, *hud, "BatteryRemaining", 80.0f);
  gm.OilRemaining = Gauge(engine, *hud, "OilRemaining", 220.0f);
  gm.AmmoUI = MakeRect(engine, "AmmoUI", *hud, {1.0f, 0.0f}, {-120.0f, 130.0f}, {200.0f, 60.0f});
  gm.BulletsText = MakeLabel(engine, "BulletsText", *gm.AmmoUI, {0.0f, 0.5f}, {50.0f, 0.0f}, {90.0f, 50.0f}, "0", 28);
  gm.MagazinesText =
      MakeLabel(engine, "MagazinesText", *gm.AmmoUI, {1.0f, 0.5f}, {-50.0f, 0.0f}, {90.0f, 50.0f}, "0", 22);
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
      MakeButton(engine, "MainMenuButton", *pause, {0.5f, 0.5f}, {0.0f, -100.0f}, {300.0f, 56.0f}, "Main menu",
                 withManager([](Drevn_GameManager& m) { m.ChangeScene(scene_name::MainMenu); }));
  Localize(ButtonText(toMenu), "pause.main_menu");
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
  Localize(ButtonText(MakeButton(engine, "RetryButton", *dead, {0.5f, 0.5f}, {0.0f, -20.0f}, {300.0f, 56.0f}, "Retry",
                                 withManager([](Drevn_GameManager& m) { m.Retry(); }))),
           "dead.retry");
  Localize(
      ButtonText(MakeButton(engine, "MainMenuButton", *dead, {0.5f, 0.5f}, {0.0f, -90.0f}, {300.0f, 56.0f}, "Main menu",
                            withManager([](Drevn_GameManager& m) { m.ChangeScene(scene_name::MainMenu); }))),
      "pause.main_menu");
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
  Localize(ButtonText(MakeButton(engine, "MainMenuButton", *complete, {0.5f, 0.5f}, {0.0f, -90.0f}, {300.0f, 56.0f},
                                 "Main menu",
                                 withManager([](Drevn_GameManager& m) { m.ChangeScene(scene_name::MainMenu); }))),
           "pause.main_menu");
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
      MakeLabel(engine, "QuickTimePrompt", *hud, {0.5f, 0.5f}, {0.0f, -160.0f}, {1000.0f, 50.0f}, "", 30);
  gm.quickTimePrompt->alignment = lb::TextAnchor::MiddleCenter;
  gm.quickTimePrompt->text.reserve(256);  // the prompt is copied in when a stab starts
  gm.quickTimePrompt->gameObject().SetActive(false);

  // --- tutorial ---
  // See-through enough that the dark hall shows behind the text.
  lb::GameObject* tutorial = MakePanel(engine, scene_object::Tutorial, *screens, lb::Color(0.0f, 0.0f, 0.0f, 0.6f));
  MakeLabel(engine, "Title", *tutorial, {0.5f, 1.0f}, {0.0f, -90.0f}, {900.0f, 70.0f}, "LAST BELL", 52);
  lb::Text* body = MakeLabel(engine, "Body", *tutorial, {0.5f, 0.5f}, {0.0f, 20.0f}, {900.0f, 300.0f},
                             "You are locked in the school. Find the keys, restore the power and reach the exit.\n"
                             "Move with the left stick or W A S D, look with the right side or the mouse.\n"
                             "Sprint (Shift) to run, Crouch (C) to sneak, Use (E) opens doors and lockers.\n"
                             "Hide in a locker when she comes. If she grabs you, tap left and right in turn.\n"
                             "Press Space or Continue.",
                             24);
  Localize(body, "tutorial.body");
  auto* tutorialComponent = tutorial->AddComponent<Tutorial>();
  tutorialComponent->Controller = controller;
  tutorialComponent->gamemanager = &gm;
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
