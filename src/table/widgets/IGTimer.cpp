/*
 * Writes the remaining seconds to the label, whose own text serves as the memory of the last
 * number shown.
 */
#include "table/widgets/IGTimer.h"

#include <string>

#include "engine/ui/Text.h"
#include "util/GUtils.h"

bool IGTimer::showSeconds(int seconds) {
    if (!secondsText) return false;
    const std::string shown = std::to_string(seconds);
    // Compared before setString, which would otherwise hide the change.
    const bool changed = secondsText->getString() != shown;
    if (changed) GUtils::ElasticEffect(secondsText, 0.2f, 1.2f, nullptr, nullptr);
    secondsText->setString(shown);
    return changed;
}
