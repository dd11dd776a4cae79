#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Text;
}

namespace Utilities {

enum class LanguagesAvailable {
  English = 0, Russian = 1, Brasil = 2, Portugal = 3, Turkish = 4, Polish = 5, Bulgarian = 6, German = 7,
  France = 8, Italian = 9, Spanish = 10, Romanian = 11, ChineseSimplified = 12, Japan = 13, Korean = 14,
  Indian = 15, Thailand = 16, Persian = 17, ChineseTraditional = 18
};
enum class QualitySettingsModes { Low = 0, Medium = 1, High = 2, Ultra = 3 };
enum class AntialiasingSettingsModes { Off = 0, X2 = 1, X4 = 2, X8 = 3 };
enum class SceneToLoadEnum { NONE = 0, LoginScene = 1, MainMenu = 2, LogOutUserScene = 3 };

// Device-level settings kept in the stored settings (language and its font,
// graphics quality, antialiasing, screen scale, game speed, privacy consent),
// the version text and the scene-name table. Loaded once by
// LoadAndSaveGameData on its first frame; read by whoever needs a value.
class GlobalVars {
 public:
  static inline std::string appVersion = "1.1.01";
  // The next load must read the store (set again by every save).
  static inline bool doWeNeedToMakeALoad = true;
  static inline bool localSaveLoaded = false;
  static inline LanguagesAvailable languageChoosed = LanguagesAvailable::English;
  static inline bool isLanguageChoosed = false;
  static inline QualitySettingsModes qualitySettings = QualitySettingsModes::Ultra;
  static inline AntialiasingSettingsModes AntialiasingSettings = AntialiasingSettingsModes::X2;
  static inline engine::Vector2 defaultResolution{0, 0};
  static inline int screenScalePercent = 65;
  static inline bool isPrivacyAccepted = false;
  static inline float gameSpeedTimeScale = 1.0f;

  // The scene's name; empty for a value outside the table.
  static std::string getSceneName(SceneToLoadEnum sceneEnum);
  // The first scene named sceneName, else NONE.
  static SceneToLoadEnum getSceneByStringName(const std::string& sceneName);
  // The font resource of the language ("Fonts/SlavicFont"), empty when it keeps the text's own font.
  static std::string getLanguageFont(LanguagesAvailable langToGetFont);
  // Gives the text the chosen language's font; a language without one leaves it alone.
  static void setTextFont(engine::Text* txtToSetFont);
  // The older plain-text control is the same control here.
  static void setTextFont_Old(engine::Text* txtToSetFont);

  // Reads the store unless nothing was saved since the last load; always true.
  static bool LoadGameData();
  static void SaveGameData();
  // Wipes the whole store (all saved progress), resets these values and saves them.
  static void DeleteAllGameData();

  // Member names as stored, and back (nothing for a name outside the enum).
  static std::string ToString(LanguagesAvailable value);
  static std::string ToString(QualitySettingsModes value);
  static std::string ToString(AntialiasingSettingsModes value);
  static std::optional<LanguagesAvailable> ParseLanguage(const std::string& name);
  static std::optional<QualitySettingsModes> ParseQuality(const std::string& name);
  static std::optional<AntialiasingSettingsModes> ParseAntialiasing(const std::string& name);

 private:
  static const std::map<SceneToLoadEnum, std::string>& LoadSceneNameDict();
  static const std::map<LanguagesAvailable, std::string>& languagesFontsPathDictionary();
};

}  // namespace Utilities
