#pragma once

// Where the help screen's contact buttons lead: settings of the build (define them on the
// compiler's command line to change them).
#ifndef TOLVANE_SUPPORT_EMAIL
#define TOLVANE_SUPPORT_EMAIL "hotro@tolvane.example"
#endif
#ifndef TOLVANE_SUPPORT_PHONE
#define TOLVANE_SUPPORT_PHONE "19001234"
#endif
#ifndef TOLVANE_SUPPORT_MESSENGER
#define TOLVANE_SUPPORT_MESSENGER "0901234567"
#endif

namespace SupportContacts {

constexpr const char* kEmail = TOLVANE_SUPPORT_EMAIL;
constexpr const char* kPhone = TOLVANE_SUPPORT_PHONE;
constexpr const char* kMessenger = TOLVANE_SUPPORT_MESSENGER;

}  // namespace SupportContacts
