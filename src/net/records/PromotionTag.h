#pragma once

// The kinds of promotion the lobby knows: each banner of the promotion list and each
// announcement names one, and the lobby opens that kind's screen. Values outside 1 to 12 open
// nothing.
enum PROMOTION_TAG {
    PROMOTION_ANNOUNCEMENT = 1,
    PROMOTION_CARD_TOPUP = 2,
    PROMOTION_VIP_CODE_CHAT = 3,
    PROMOTION_RECEIVE_GOLD = 4,
    PROMOTION_DAILY_LUCKY = 5,
    PROMOTION_SUPER_SUNDAY = 6,
    PROMOTION_REFUND = 7,
    PROMOTION_FEED_CRAB = 8,
    PROMOTION_GOLD_HOUR = 9,
    PROMOTION_VIP_USER = 10,
    PROMOTION_LEVEL_REWARD = 11,
    PROMOTION_FIRST_TOPUP = 12,
};
