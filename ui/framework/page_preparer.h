// PagePreparer: while the app rests on a page, draws ahead the pictures that the switcher's other
// pages (and their dialogs) would draw on their first show, their DeferredSprite and DeferredSetup
// components and their texts (localised ones translated first), one component per idle task
// (engine::IdleWork), so that a first show hands over pictures and laid-out texts instead of making them. A prepared picture waits in its component (or in the field its
// setup fills) until the page is shown; a page copied before that copies it along.
#pragma once

class GUIManager;

namespace page_preparer {

// Queues, as idle work, a walk of the switcher's subtree that queues one task for each component that
// still has something to prepare. Called by the switcher whenever a page has come to rest on screen.
void QueuePages(GUIManager& switcher);

}  // namespace page_preparer
