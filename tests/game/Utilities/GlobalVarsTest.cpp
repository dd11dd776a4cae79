/*
 * Checks the game's global settings: their initial values, how they are written to the stored
 * settings and read back, when a load is skipped, and how a wipe resets them. The settings are
 * static members and the store is one shared instance, so each test starts and ends by clearing
 * both. Two flags steer loading: localSaveLoaded tells that a load has happened, and
 * doWeNeedToMakeALoad, set by a save, asks for another. The last tests cover scene names, the
 * component that loads on its first frame, and the fonts chosen per language.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <string>

#include "Scripts/Utilities/GlobalVars.h"
#include "Scripts/Utilities/LoadAndSaveGameData.h"
#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/Text.h"

namespace {

using Utilities::AntialiasingSettingsModes;
using Utilities::GlobalVars;
using Utilities::LanguagesAvailable;
using Utilities::QualitySettingsModes;
using Utilities::SceneToLoadEnum;

engine::StoredSettings& Store() { return engine::StoredSettings::instance(); }

// Starts from the values the class has when first used, on an empty store.
class GlobalVarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: DeleteAllGameData also saves the defaults, so the store is emptied after
    // it. Clearing localSaveLoaded then makes the next LoadGameData really read.
    GlobalVars::DeleteAllGameData();
    Store().DeleteAll();
    GlobalVars::localSaveLoaded = false;
  }
  void TearDown() override {
    // Static values outlive the test, so they are reset for whatever runs next in this program.
    GlobalVars::DeleteAllGameData();
    Store().DeleteAll();
  }
};

TEST_F(GlobalVarsTest, AFirstLoadOnAnEmptyStoreKeepsTheInitialValues) {
  EXPECT_TRUE(GlobalVars::LoadGameData());
  EXPECT_TRUE(GlobalVars::localSaveLoaded);
  EXPECT_FALSE(GlobalVars::doWeNeedToMakeALoad);
  // The flag and the value are separate: English is the language in use although none has been
  // chosen yet.
  EXPECT_FALSE(GlobalVars::isLanguageChoosed);
  EXPECT_EQ(GlobalVars::languageChoosed, LanguagesAvailable::English);
  EXPECT_EQ(GlobalVars::qualitySettings, QualitySettingsModes::Ultra);
  EXPECT_EQ(GlobalVars::AntialiasingSettings, AntialiasingSettingsModes::X2);
  EXPECT_EQ(GlobalVars::screenScalePercent, 65);
  EXPECT_FLOAT_EQ(GlobalVars::gameSpeedTimeScale, 1.0f);
  EXPECT_EQ(GlobalVars::appVersion, "1.1.01");
}

TEST_F(GlobalVarsTest, SaveWritesMemberNamesAndTheNextLoadReadsThemBack) {
  // The settings with a known initial value all get a different one, so a value that was never
  // saved cannot pass as read back.
  GlobalVars::isLanguageChoosed = true;
  GlobalVars::languageChoosed = LanguagesAvailable::ChineseTraditional;
  GlobalVars::qualitySettings = QualitySettingsModes::Medium;
  GlobalVars::AntialiasingSettings = AntialiasingSettingsModes::X8;
  GlobalVars::screenScalePercent = 80;
  GlobalVars::gameSpeedTimeScale = 2.0f;
  GlobalVars::isPrivacyAccepted = true;
  GlobalVars::SaveGameData();

  // Enums are stored by member name, so renaming a member makes values that players have already
  // saved unreadable, while reordering does no harm.
  EXPECT_EQ(Store().GetString("languageChoosed"), "ChineseTraditional");
  EXPECT_EQ(Store().GetString("qualitySettings"), "Medium");
  // Some keys differ from the member they belong to: a small first letter here, and the ending
  // Saved on the screen scale below. Saved settings are found only under these exact keys.
  EXPECT_EQ(Store().GetString("antialiasingSettings"), "X8");
  EXPECT_EQ(Store().GetInt("screenScalePercentSaved"), 80);
  EXPECT_FLOAT_EQ(Store().GetFloat("gameSpeedTimeScale"), 2.0f);
  EXPECT_TRUE(Utilities::StoredSettingsForms::GetBool("isPrivacyAccepted"));
  EXPECT_TRUE(GlobalVars::doWeNeedToMakeALoad);

  // What a fresh start sees: only the store.
  GlobalVars::isLanguageChoosed = false;
  // The members are moved away from what was saved, so that only reading the store can bring the
  // values back.
  GlobalVars::languageChoosed = LanguagesAvailable::English;
  GlobalVars::qualitySettings = QualitySettingsModes::Low;
  GlobalVars::AntialiasingSettings = AntialiasingSettingsModes::Off;
  GlobalVars::screenScalePercent = 65;
  GlobalVars::gameSpeedTimeScale = 1.0f;
  GlobalVars::LoadGameData();
  EXPECT_TRUE(GlobalVars::isLanguageChoosed);
  EXPECT_EQ(GlobalVars::languageChoosed, LanguagesAvailable::ChineseTraditional);
  EXPECT_EQ(GlobalVars::qualitySettings, QualitySettingsModes::Medium);
  EXPECT_EQ(GlobalVars::AntialiasingSettings, AntialiasingSettingsModes::X8);
  EXPECT_EQ(GlobalVars::screenScalePercent, 80);
  EXPECT_FLOAT_EQ(GlobalVars::gameSpeedTimeScale, 2.0f);
}

TEST_F(GlobalVarsTest, TwoLoadsInARowReadTheStoreOnceUnlessASaveCameBetween) {
  Store().SetString("qualitySettings", "High");
  GlobalVars::LoadGameData();
  EXPECT_EQ(GlobalVars::qualitySettings, QualitySettingsModes::High);

  // The store is changed behind the class's back; with a load done and no save since, the change
  // must go unseen.
  Store().SetString("qualitySettings", "Low");
  GlobalVars::LoadGameData();
  EXPECT_EQ(GlobalVars::qualitySettings, QualitySettingsModes::High) << "the second load did not read the store";

  GlobalVars::SaveGameData();  // writes High back and asks for a fresh load
  // Set after the save, which would otherwise overwrite it with High.
  Store().SetString("qualitySettings", "Low");
  GlobalVars::LoadGameData();
  EXPECT_EQ(GlobalVars::qualitySettings, QualitySettingsModes::Low);
}

TEST_F(GlobalVarsTest, SavingBeforeALanguageIsChosenWritesNoLanguage) {
  GlobalVars::SaveGameData();
  // The missing key lets a later start see that no language was chosen, although the other
  // settings are already saved.
  EXPECT_FALSE(Store().HasKey("languageChoosed"));
  EXPECT_TRUE(Store().HasKey("qualitySettings"));
}

TEST_F(GlobalVarsTest, ABadMemberNameKeepsItsDefaultAndTheLoadGoesOn) {
  // Good and bad values are mixed, so the test shows that a bad one affects its own setting and
  // not those read after it.
  Store().SetString("languageChoosed", "Klingon");
  Store().SetString("qualitySettings", "High");
  Store().SetString("antialiasingSettings", "X16");
  Store().SetInt("screenScalePercentSaved", 90);
  Store().SetFloat("gameSpeedTimeScale", 1.5f);

  engine::Debug::Capture log;
  // Unknown names do not make the load fail: it returns true and reports them as warnings.
  EXPECT_TRUE(GlobalVars::LoadGameData());
  // A language that cannot be read also counts as not chosen, so the flag and the value stay in
  // step.
  EXPECT_FALSE(GlobalVars::isLanguageChoosed);
  EXPECT_EQ(GlobalVars::languageChoosed, LanguagesAvailable::English);
  EXPECT_EQ(GlobalVars::qualitySettings, QualitySettingsModes::High);
  EXPECT_EQ(GlobalVars::AntialiasingSettings, AntialiasingSettingsModes::X2);
  EXPECT_EQ(GlobalVars::screenScalePercent, 90);
  EXPECT_FLOAT_EQ(GlobalVars::gameSpeedTimeScale, 1.5f);
  EXPECT_TRUE(GlobalVars::localSaveLoaded);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Stored languageChoosed holds \"Klingon\", which is not one of its values; it keeps its default"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Stored antialiasingSettings holds \"X16\", which is not one of its values; it keeps its default"));
}

TEST_F(GlobalVarsTest, WipeClearsTheWholeStoreAndSavesTheDefaults) {
  // This key is not one of the settings in GlobalVars; its loss shows that the wipe covers the
  // whole store.
  Store().SetInt("CurrentWorld", 3);
  GlobalVars::qualitySettings = QualitySettingsModes::Low;
  GlobalVars::screenScalePercent = 40;
  GlobalVars::isLanguageChoosed = true;
  GlobalVars::languageChoosed = LanguagesAvailable::Persian;
  GlobalVars::DeleteAllGameData();
  EXPECT_FALSE(Store().HasKey("CurrentWorld"));
  // The wipe clears the chosen flag before it saves, so the defaults are written back without a
  // language.
  EXPECT_FALSE(Store().HasKey("languageChoosed"));
  EXPECT_EQ(Store().GetString("qualitySettings"), "Ultra");
  EXPECT_EQ(Store().GetInt("screenScalePercentSaved"), 65);
  EXPECT_EQ(GlobalVars::languageChoosed, LanguagesAvailable::English);
  EXPECT_TRUE(GlobalVars::doWeNeedToMakeALoad);
}

TEST_F(GlobalVarsTest, SceneNamesBothWays) {
  EXPECT_EQ(GlobalVars::getSceneName(SceneToLoadEnum::MainMenu), "MainMenu");
  EXPECT_EQ(GlobalVars::getSceneName(static_cast<SceneToLoadEnum>(9)), "");
  EXPECT_EQ(GlobalVars::getSceneByStringName("LogOutUserScene"), SceneToLoadEnum::LogOutUserScene);
  // Names are matched with their capitals; a name that fits no scene gives NONE instead of an
  // error.
  EXPECT_EQ(GlobalVars::getSceneByStringName("mainmenu"), SceneToLoadEnum::NONE);
}

TEST_F(GlobalVarsTest, LoadAndSaveGameDataLoadsOnItsFirstFrame) {
  Store().SetString("qualitySettings", "Low");
  engine::Scene scene;
  scene.CreateGameObject("Settings")->AddComponent<Utilities::LoadAndSaveGameData>();
  // Adding the component loads nothing yet; the load comes with the scene's first step, so code
  // that runs earlier still sees the initial values.
  EXPECT_FALSE(GlobalVars::localSaveLoaded);
  scene.Step(1.0f / 60);
  EXPECT_TRUE(GlobalVars::localSaveLoaded);
  EXPECT_EQ(GlobalVars::qualitySettings, QualitySettingsModes::Low);
}

// The font a language gets must really draw that language's letters.
TEST_F(GlobalVarsTest, LanguageFontsCoverTheirScripts) {
  // Fonts can be opened only after this succeeds, so a failure ends the test here.
  ASSERT_EQ(TTF_Init(), 0);
  struct Case {
    LanguagesAvailable language;
    const char* resource;
    Uint32 letter;
  };
  // Each letter is a Unicode code point typical of its language. The Persian one is missing from
  // the basic Arabic alphabet, and the traditional Chinese one differs from its simplified form,
  // so a font made for the neighbouring script alone could fail.
  const Case cases[] = {
      {LanguagesAvailable::Russian, "Fonts/SlavicFont", 0x0416},            // Ж
      {LanguagesAvailable::Bulgarian, "Fonts/SlavicFont", 0x044F},          // я
      {LanguagesAvailable::ChineseSimplified, "Fonts/ChinaFont", 0x4E2D},   // 中
      {LanguagesAvailable::ChineseTraditional, "Fonts/ChinaFont", 0x9AD4},  // 體
      {LanguagesAvailable::Persian, "Fonts/IranianSansRegular", 0x06AF},    // گ
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GlobalVars::getLanguageFont(c.language), c.resource);
    // setTextFont takes the language from this static member, not from an argument.
    GlobalVars::languageChoosed = c.language;
    engine::Text text;
    GlobalVars::setTextFont(&text);
    // The resource name has been turned into a file path by now, which is what TTF_OpenFont needs.
    ASSERT_FALSE(text.font.empty()) << c.resource;
    TTF_Font* font = TTF_OpenFont(text.font.c_str(), 32);
    ASSERT_NE(font, nullptr) << text.font;
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, c.letter)) << text.font << " lacks U+" << std::hex << c.letter;
    // Each font is closed before TTF_Quit, after which it could no longer be closed properly.
    TTF_CloseFont(font);
  }
  // A language without a font of its own leaves the text's font alone.
  GlobalVars::languageChoosed = LanguagesAvailable::English;
  engine::Text text;
  // Just a marker to recognise afterwards; no such font is opened.
  text.font = "kept.ttf";
  GlobalVars::setTextFont(&text);
  EXPECT_EQ(text.font, "kept.ttf");
  EXPECT_EQ(GlobalVars::getLanguageFont(LanguagesAvailable::Japan), "");
  TTF_Quit();
}

}  // namespace
