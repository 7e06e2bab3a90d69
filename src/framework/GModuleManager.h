#pragma once

#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"
#include "framework/GModuleID.h"

class GModuleLayer;

// Shows and hides module screens and keeps two lists of module ids: the destroy list (the
// lobby's open feature screens, oldest first) and the back-key list (what the Android back key
// closes, newest last). Main thread only.
//
// The operations are static, acting on the one manager, so callers may write
// GModuleManager::showModuleID(...) as well as GModuleManager::Instance()->showModuleID(...).
class GModuleManager : public engine::Node {
public:
    static GModuleManager* Instance();

    // Nothing when parent is null or suppress is set. Otherwise the module is built and
    // initialised when needed and gets onShow; a layer with no parent is added under parent at
    // its id's z-order and listed as its flags ask; one already under parent only raises the
    // id's show counter; one under another parent is moved there (counter unchanged).
    static void showModuleID(engine::Node* parent, GModuleID* id, bool suppress);
    // Lowers a positive show counter and stops; at 0 destroys the module (without onHide) and
    // drops the id's first entry from each list.
    static void hideModuleID(GModuleID* id);
    // Hides every module of the destroy list, oldest first, and empties the list.
    static void hideDestroyListModule();
    // Sends onHide to the module of the newest back-key entry and drops that entry; false when
    // the list is empty or that module is not built.
    static bool hideBackKeyDestroyListModule();
    // Lists the id on the back-key list (again, when it already is).
    static void addBackKeyDestroyListModuleID(GModuleID* id);
    // Takes every entry of the id off the back-key list (a module kept hidden is not on top).
    static void removeBackKeyDestroyListModuleID(GModuleID* id);
    // Hides the loading blocker and puts the module under parent at its z-order, outside the
    // show counter and the lists.
    static void loadModuleWithMiniLoading(engine::Node* parent, GModuleID* id);
    // The id's layer while it exists (shown or not), else nullptr; never builds one. How a
    // screen area reaches another's module without including it.
    static GModuleLayer* builtLayer(const GModuleID* id);

    const engine::RefVector<GModuleID>& getDestroyList() const { return destroyList_; }
    const engine::RefVector<GModuleID>& getBackKeyList() const { return backKeyList_; }

    // Called by a module layer destroyed while still initialised, that is without hideModuleID
    // (its parent went away): its id starts over with no shows to absorb and no list entries,
    // so the next show needs no extra hides and the back key meets no dead entry.
    void moduleLayerDestroyed(GModuleLayer* layer, GModuleID* id);

private:
    GModuleManager() = default;

    void show(engine::Node* parent, GModuleID* id);
    void hide(GModuleID* id);
    // The id's first entry, or every entry, off both lists.
    void dropFromLists(GModuleID* id, bool everyEntry);

    engine::RefVector<GModuleID> destroyList_;
    engine::RefVector<GModuleID> backKeyList_;
    // The layer being moved to another parent: its destruction on the way is part of the move.
    GModuleLayer* moving_ = nullptr;
};
