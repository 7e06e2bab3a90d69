/*
 * Copies basic node properties from one node to another through the public getters and setters;
 * children are not copied, and both pointers must be non-null.
 */
#include "engine/ui/NodeState.h"

#include "engine/scene/Node.h"

namespace engine {

void NodeState::copy(const Node* from, Node* to) {
    to->setName(from->getName());
    to->setTag(from->getTag());
    to->setLocalZOrder(from->getLocalZOrder());
    to->setAnchorPoint(from->getAnchorPoint());
    to->setContentSize(from->getContentSize());
    to->setPosition(from->getPosition());
    // The axes are copied separately, so a node scaled 2 by 0.5 keeps both factors.
    to->setScaleX(from->getScaleX());
    to->setScaleY(from->getScaleY());
    to->setRotation(from->getRotation());
    to->setIgnoreAnchorPointForPosition(from->isIgnoreAnchorPointForPosition());
    to->setVisible(from->isVisible());
    to->setCascadeOpacityEnabled(from->isCascadeOpacityEnabled());
    to->setCascadeColorEnabled(from->isCascadeColorEnabled());
    to->setOpacity(from->getOpacity());
    to->setColor(from->getColor());
}

}  // namespace engine
