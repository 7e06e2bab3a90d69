#pragma once

#include <string>

#include "engine/base/RefVector.h"

class AnnounmentInfo;
class GoldHourInfo;
class LevelRewardInfo;
class MailInfo;
class PromotionInfo;
class ReceiveGoldInfo;
class RewardInfo;
class VipUserInfo;

// One line of text per reply record, every field in order, so a test compares whole outcomes.
namespace describe {

std::string flag(bool b);
std::string mails(const engine::RefVector<MailInfo>& list);
std::string promotions(const PromotionInfo* info);
std::string announcements(const AnnounmentInfo* info);
std::string levelRewards(const engine::RefVector<LevelRewardInfo>& list);
std::string goldHour(const GoldHourInfo* info);
std::string receiveGold(const ReceiveGoldInfo* info);
std::string vipUser(const engine::RefVector<VipUserInfo>& list);
std::string rewards(const engine::RefVector<RewardInfo>& list);

}  // namespace describe
