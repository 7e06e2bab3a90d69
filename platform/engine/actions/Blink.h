#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Hides and shows the target `times` times over the duration (create
// returns nullptr for fewer than one); its visibility is restored when the
// action stops.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);

    bool init(float duration, int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Blink* clone() const override;
    Blink* reverse() const override;

private:
    int times_ = 1;
    bool originalVisible_ = true;
};

}  // namespace engine
