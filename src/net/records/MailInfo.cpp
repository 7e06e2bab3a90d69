/*
 * A new message counts as unread, because init leaves status at 0.
 */
#include "net/records/MailInfo.h"

bool MailInfo::init() {
    return true;
}
