/*
 * Keeps the game's settings in static fields and moves them to and from the stored settings, with
 * enums written as names. LoadGameData reads the store once and then returns early until
 * SaveGameData or DeleteAllGameData raises doWeNeedToMakeALoad again. The name tables serve both
 * directions, so what ToString writes the matching Parse function reads back. Scene names and font
 * paths come from two fixed maps, and setTextFont applies the font of the chosen language.
 */
#include "Scripts/Utilities/GlobalVars.h"

#include <array>
#include <string_view>
#include <utility>

#include "Scripts/Utilities/StoredSettingsForms.h"
#include "engine/core/Debug.h"
#include "engine/platform/Resources.h"
#include "engine/platform/StoredSettings.h"
#include "engine/ui/Text.h"

namespace Utilities {

namespace {
engine::StoredSettings& Store() { return engine::StoredSettings::instance(); }

// A name's index is its enum value, in this table and the two below. Reordering or inserting
// entries without the same change in the enum would make names stand for other values.
constexpr std::array<std::string_view, 19> kLanguageNames = {
    "English", "Russian", "Brasil", "Portugal", "Turkish", "Polish", "Bulgarian", "German", "France", "Italian",
    "Spanish", "Romanian", "ChineseSimplified", "Japan", "Korean", "Indian", "Thailand", "Persian",
    "ChineseTraditional"};
constexpr std::array<std::string_view, 4> kQualityNames = {"Low", "Medium", "High", "Ultra"};
constexpr std::array<std::string_view, 4> kAntialiasingNames = {"Off", "X2", "X4", "X8"};

template <typename E, std::size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, E value) {
  const auto index = static_cast<std::size_t>(value);
  // A value past the table, or a negative one, which becomes huge as size_t, is written as its
  // number. Parse does not accept such text, so loading it back gives a warning and leaves the
  // target as it was.
  return index < N ? std::string(names[index]) : std::to_string(static_cast<int>(value));
}

template <typename E, std::size_t N>
std::optional<E> Parse(const std::array<std::string_view, N>& names, const std::string& name) {
  for (std::size_t i = 0; i < N; ++i) {
    // The match is exact, including letter case.
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

// A stored member name outside its enum keeps that one value and lets the
// rest of the load go on, so one bad entry cannot hide the others.
template <typename E>
void LoadMember(const char* key, std::optional<E> (*parse)(const std::string&), E& target, bool* loaded = nullptr) {
  // A missing key is normal, for example on a first run: the target and the loaded flag stay as
  // they are, with no warning.
  if (!Store().HasKey(key)) return;
  const std::string stored = Store().GetString(key);
  if (std::optional<E> value = parse(stored)) {
    target = *value;
    if (loaded) *loaded = true;
    return;
  }
  engine::Debug::LogWarning(std::string("Stored ") + key + " holds \"" + stored +
                            "\", which is not one of its values; it keeps its default");
}
}  // namespace

const std::map<SceneToLoadEnum, std::string>& GlobalVars::LoadSceneNameDict() {
  static const std::map<SceneToLoadEnum, std::string> dict = {
      {SceneToLoadEnum::NONE, "NONE"},
      {SceneToLoadEnum::LoginScene, "LoginScene"},
      {SceneToLoadEnum::MainMenu, "MainMenu"},
      {SceneToLoadEnum::LogOutUserScene, "LogOutUserScene"},
  };
  return dict;
}

const std::map<LanguagesAvailable, std::string>& GlobalVars::languagesFontsPathDictionary() {
  using L = LanguagesAvailable;
  // Languages not listed, English and Polish among them, get an empty path from getLanguageFont,
  // and setTextFont then leaves the text's font alone.
  static const std::map<LanguagesAvailable, std::string> dict = {
      {L::Persian, "Fonts/IranianSansRegular"},
      {L::Bulgarian, "Fonts/SlavicFont"},
      {L::Russian, "Fonts/SlavicFont"},
      {L::Spanish, "Fonts/SlavicFont"},
      {L::Portugal, "Fonts/SlavicFont"},
      {L::German, "Fonts/SlavicFont"},
      {L::Turkish, "Fonts/SlavicFont"},
      {L::France, "Fonts/SlavicFont"},
      {L::ChineseSimplified, "Fonts/ChinaFont"},
      {L::ChineseTraditional, "Fonts/ChinaFont"},
  };
  return dict;
}

std::string GlobalVars::getSceneName(SceneToLoadEnum sceneEnum) {
  const auto& dict = LoadSceneNameDict();
  auto it = dict.find(sceneEnum);
  return it == dict.end() ? std::string() : it->second;
}

SceneToLoadEnum GlobalVars::getSceneByStringName(const std::string& sceneName) {
  for (const auto& [scene, name] : LoadSceneNameDict()) {
    if (name == sceneName) return scene;
  }
  // An unknown name gives the same result as the name NONE, so callers cannot tell the two apart.
  return SceneToLoadEnum::NONE;
}

std::string GlobalVars::getLanguageFont(LanguagesAvailable langToGetFont) {
  const auto& dict = languagesFontsPathDictionary();
  auto it = dict.find(langToGetFont);
  return it == dict.end() ? std::string() : it->second;
}

void GlobalVars::setTextFont(engine::Text* txtToSetFont) {
  const std::string path = getLanguageFont(languageChoosed);
  if (path.empty() || !txtToSetFont) return;
  // The map's paths have no extension, so the lookup is given the font file types to try.
  const std::optional<std::filesystem::path> file = engine::Resources::Find(path, {".ttf", ".otf", ".ttc"});
  if (!file) {
    engine::Debug::LogWarning("Font " + path + " not found in Resources.");
    return;
  }
  txtToSetFont->font = file->string();
}

void GlobalVars::setTextFont_Old(engine::Text* txtToSetFont) { setTextFont(txtToSetFont); }

bool GlobalVars::LoadGameData() {
  // Returning early keeps changes made in memory since the last load from being overwritten by
  // stored values.
  if (!doWeNeedToMakeALoad) return true;
  // The flag becomes true only when a valid name was stored, so an unreadable entry does not count
  // as a choice.
  LoadMember<LanguagesAvailable>("languageChoosed", ParseLanguage, languageChoosed, &isLanguageChoosed);
  LoadMember<QualitySettingsModes>("qualitySettings", ParseQuality, qualitySettings);
  LoadMember<AntialiasingSettingsModes>("antialiasingSettings", ParseAntialiasing, AntialiasingSettings);
  // The current value is passed as the fallback, so a missing key changes nothing; the same goes
  // for the next line.
  screenScalePercent = Store().GetInt("screenScalePercentSaved", screenScalePercent);
  gameSpeedTimeScale = Store().GetFloat("gameSpeedTimeScale", gameSpeedTimeScale);
  doWeNeedToMakeALoad = false;
  localSaveLoaded = true;
  return true;
}

void GlobalVars::SaveGameData() {
  StoredSettingsForms::SetBool("isPrivacyAccepted", isPrivacyAccepted);
  // The default language is not stored as if the player had picked it; until a choice is made, the
  // key is left alone.
  if (isLanguageChoosed) Store().SetString("languageChoosed", ToString(languageChoosed));
  Store().SetString("qualitySettings", ToString(qualitySettings));
  Store().SetString("antialiasingSettings", ToString(AntialiasingSettings));
  Store().SetInt("screenScalePercentSaved", screenScalePercent);
  Store().SetFloat("gameSpeedTimeScale", gameSpeedTimeScale);
  // Makes the next LoadGameData read the store again.
  doWeNeedToMakeALoad = true;
}

void GlobalVars::DeleteAllGameData() {
  // The wipe and the saved defaults land in one commit.
  engine::StoredSettings::Batch batch(Store());
  Store().DeleteAll();
  isPrivacyAccepted = false;
  qualitySettings = QualitySettingsModes::Ultra;
  AntialiasingSettings = AntialiasingSettingsModes::X2;
  defaultResolution = {0, 0};
  // Must be cleared before SaveGameData runs below, or the language key would be written straight
  // back after the wipe.
  isLanguageChoosed = false;
  languageChoosed = LanguagesAvailable::English;
  doWeNeedToMakeALoad = true;
  screenScalePercent = 65;
  gameSpeedTimeScale = 1.0f;
  // Writes the defaults set above, so they have to be assigned first; the batch is still open
  // here.
  SaveGameData();
}

std::string GlobalVars::ToString(LanguagesAvailable value) { return NameOf(kLanguageNames, value); }
std::string GlobalVars::ToString(QualitySettingsModes value) { return NameOf(kQualityNames, value); }
std::string GlobalVars::ToString(AntialiasingSettingsModes value) { return NameOf(kAntialiasingNames, value); }

// Gives nullopt for a name not in the table, which LoadMember reports while keeping the old value.
std::optional<LanguagesAvailable> GlobalVars::ParseLanguage(const std::string& name) {
  return Parse<LanguagesAvailable>(kLanguageNames, name);
}
std::optional<QualitySettingsModes> GlobalVars::ParseQuality(const std::string& name) {
  return Parse<QualitySettingsModes>(kQualityNames, name);
}
std::optional<AntialiasingSettingsModes> GlobalVars::ParseAntialiasing(const std::string& name) {
  return Parse<AntialiasingSettingsModes>(kAntialiasingNames, name);
}

}  // namespace Utilities
