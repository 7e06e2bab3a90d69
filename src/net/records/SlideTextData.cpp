/*
 * Decides when a running text has used up its showings; init resets no counter.
 */
#include "net/records/SlideTextData.h"

bool SlideTextData::init() {
    return true;
}

// With repeat 3 the result turns true at showCount 3; repeat 0 already fails the first test.
bool SlideTextData::isFinish() const {
    return repeat != 0 && showCount == repeat;
}
