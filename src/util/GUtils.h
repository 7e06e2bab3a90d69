#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/device/HttpRequest.h"

namespace engine {
class CallFunc;
class Node;
class Ref;
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

// Stateless helpers shared by every screen: money, time and string formatting, and the
// encodings of the HTTPS query. All members are static; nothing here reports an error, each
// call returns a value for every input.
class GUtils {
public:
    GUtils() = delete;

    // Money: "." between groups of three digits, "-" in front of a negative amount. Up to 9999
    // the digits are grouped only when alwaysGroup is true.
    static std::string ConvertMoneyToFormatString(long value, bool alwaysGroup);
    static std::string ConvertMoneyToFormatString(long value);
    // Short money: the leading group, up to two digits of the next one, then "N", "T" or "Ty".
    static std::string ConvertMoneyToShortString(long value, bool alwaysGroup);
    static std::string ConvertMoneyToShortString(long value);

    // "%d/%d/%d - %02d:%02d %s" in local time, on a 12-hour clock with "AM" or "PM".
    static std::string ConvertTimeToString(long long milliseconds);
    // "%02d:%02d" in local time on a 12-hour clock; the offset does not change the result.
    static std::string ConvertUTCDatimeToString(double milliseconds, int zoneOffset);

    // Whole seconds since the epoch.
    static long DateTimeNow();
    static long DateTimeRoot();
    // (later - earlier) seconds, in milliseconds.
    static double TimeDistance(long later, long earlier);

    // low <= r < high, drawn from lrand48 (never seeded, so every run starts alike).
    static int RandomRange(int low, int high);
    static float RandomRange(float low, float high);

    static std::string StringReplace(std::string text, std::string from, std::string to);
    static std::string ReplaceString(std::string text, std::string from, std::string to);
    // Empty pieces between delimiters are kept; an empty last piece is dropped.
    static std::vector<std::string> SplitString(std::string text, std::string delimiter);
    // The first `length` bytes (never splitting a UTF-8 character) and "..", when longer.
    static std::string ShortenString(std::string text, int length);
    // The first `bytes` bytes of the text, less the start of a character that would be split.
    static std::string CutToBytes(std::string text, size_t bytes);
    static bool is_number(std::string text);

    // Percent-encoding of a query value: all but A-Z a-z 0-9 ! ' ( ) * ~ become "%xx".
    static std::string urlEncode(const std::string& text);
    static std::string char2hex(char c);
    static std::string FixURLHelper(std::string text);

    // Popup motion. Every helper runs its actions on `node` (nothing for a null node); `done`
    // is an action the caller built, usually the hide of its module, and may be null.
    // Opening by scale: from 0.7 to 1.0 in 0.25 s.
    static void ActionShowPopupHelper(engine::Node* node);
    // Closing by scale: fades out while shrinking to 0.7 in 0.25 s; done 0.25 s later.
    static void ActionHidePopupHelper(engine::Node* node, engine::CallFunc* done);
    // Opening by sliding: to the centre of the visible area in 0.25 s (callers first place the
    // node at 1.5 x the visible width).
    static void ActionShowPopupByMoveHelper(engine::Node* node);
    // Closing by sliding: to 1.5 x the visible width in 0.25 s; done 0.25 s later.
    static void ActionHidePopupByMoveHelper(engine::Node* node, engine::CallFunc* done);

    // Pulse: scale to `scale` in `time`, onMiddle, back to 1.0 in `time`, onEnd.
    static void ElasticEffect(engine::Node* node, float time, float scale,
                              const std::function<void()>& onMiddle,
                              const std::function<void()>& onEnd);
    // Counting pulse: for 2 x `time` the node scales to `scale` while a number runs from `from`
    // to `to` through onValue; then a wait of 2 x `time`, onMiddle, back to 1.0 in `time`, onEnd.
    static void ElasticEffectIncr(engine::Node* node, float time, float scale, float from, float to,
                                  const std::function<void(float)>& onValue,
                                  const std::function<void()>& onMiddle,
                                  const std::function<void()>& onEnd);
    // One-line actions that end in a callback (an empty callback is allowed).
    static void ScaleTo(engine::Node* node, float time, float scale, float delay,
                        const std::function<void()>& callback);
    static void MoveTo(engine::Node* node, float time, const engine::Vec2& position,
                       const std::function<void()>& callback);
    // Fades with a quartic ease-in.
    static void FadeOut(engine::Node* node, float time, const std::function<void()>& callback);
    static void FadeIn(engine::Node* node, float time, const std::function<void()>& callback);

    // A disabled button takes no touch and shows at opacity 102; enabled, at 255.
    static void DisableButton(engine::ui::Widget* button);
    static void EnableButton(engine::ui::Widget* button);

    // The world position of `child`, converted by its parent; when that parent is `node`
    // itself, the world position of `node` instead.
    static engine::Vec2 ConvertPosNodeToWorldNode(engine::Node* node, engine::Node* child);

    // Sends one GET of `url` at once on a thread of its own, with `tag` carried to the
    // response; the callback runs on the main thread, successful or not. When the callback
    // belongs to a node or screen, pass it as `requester`: it is held weakly, so a requester
    // gone before the reply is freed at once and its reply dropped without a call. A body
    // longer than `maxBytes` (0: no cap) is cut off as it arrives and delivered as a failure.
    static void GetDataFromUrl(const char* url,
                               const engine::network::HttpRequest::ResponseCallback& callback,
                               const char* tag, engine::Ref* requester = nullptr,
                               size_t maxBytes = 0);
    // Replaces the file at `path` with the bytes of `buffer` (an empty buffer gives an empty
    // file) through a temporary file and a rename, so a failure never leaves half a file.
    // False when nothing could be written (no buffer, a missing folder, a full disk).
    static bool SaveBufferToFile(const std::vector<char>* buffer, const char* path);
};
