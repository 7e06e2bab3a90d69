/*
 * Steps through two help pages by touch: build() starts on the first, one touch end swaps the
 * panels, and the next calls onHide().
 */
#include "table/TableHelpPages.h"

void TableHelpPages::build() {
    addToBackKeyList = true;
    secondPage_ = false;
    if (engine::Node* second = getChild("Panel2")) second->setVisible(false);
}

void TableHelpPages::onTouchEnded(engine::Touch*, engine::Event*) {
    if (secondPage_) {
        onHide();
        return;
    }
    secondPage_ = true;
    if (engine::Node* second = getChild("Panel2")) second->setVisible(true);
    if (engine::Node* first = getChild("Panel1")) first->setVisible(false);
}
