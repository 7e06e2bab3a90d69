/*
 * Builds the two login verdicts on the struct's defaults: Accept leaves errorCode at 0, while
 * Refuse leaves success false and userId at -1, so a refusal never names a user.
 */
#include "sfs/server/LoginResult.h"

namespace sfs {

LoginResult LoginResult::Accept(const std::string& userName, std::int32_t userId,
                                std::vector<boost::shared_ptr<UserVariable>> variables) {
    LoginResult result;
    result.success = true;
    result.userName = userName;
    result.userId = userId;
    result.variables = std::move(variables);
    return result;
}

LoginResult LoginResult::Refuse(std::int32_t errorCode, const std::string& errorMessage) {
    LoginResult result;
    result.errorCode = errorCode;
    result.errorMessage = errorMessage;
    return result;
}

}  // namespace sfs
