#pragma once

// Every name posted to or observed in the engine's notification centre. The values are the
// names the screens and the Android side have always used: never change one.
namespace NotificationNames {

// A claim, exchange or top-up changed the mail and reward counters: the bottom bar asks again.
inline constexpr char kUpdateMailUnread[] = "UpdateMailUnread";
// A lobby feature screen has opened: the bottom bar resets its buttons and drops the blocker.
inline constexpr char kResetButtonBottomLobby[] = "ResetButtonBottomLobby";
// The lobby scene is gone: the menu scene's version check may start.
inline constexpr char kLobbyGone[] = "userid";

}  // namespace NotificationNames
