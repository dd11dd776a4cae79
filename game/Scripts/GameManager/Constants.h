#pragma once

#include <string>

namespace GameManager {

// Fixed values of the local notifications and the frame-to-time conversion
// the haptics and animation timings use.
class Constants {
 public:
  inline static const std::string NOTIFICATIONS_CHANNEL_ID = "channel_id";
  static constexpr double NOTIFICATIONS_TIMEOUT = 3.0;
  inline static const std::string NOTIFICATION_TOKEN_KEY = "NotificationsTokenKey";

  // The duration of `frames` fixed physics steps in whole milliseconds
  // (truncated toward zero, saturated to the int range).
  static int GetMillisecondsFromFrames(int frames);
  // The same for a given step length in seconds.
  static int GetMillisecondsFromFrames(int frames, float stepSeconds);
};

}  // namespace GameManager
