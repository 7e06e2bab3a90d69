/*
 * Turns the guide's pages by one flag: build resets it, the first tap swaps the panels and the
 * next one hides the screen.
 */
#include "table/popups/TableHelpPages.h"

#include "util/ChildAs.h"

void TableHelpPages::build() {
    addToBackKeyList = true;
    secondPage_ = false;
    if (engine::Node* second = childAs(root, "Panel2")) second->setVisible(false);
}

void TableHelpPages::onTouchEnded(engine::Touch*, engine::Event*) {
    if (secondPage_) {
        onHide();
        return;
    }
    secondPage_ = true;
    if (engine::Node* second = childAs(root, "Panel2")) second->setVisible(true);
    if (engine::Node* first = childAs(root, "Panel1")) first->setVisible(false);
}
