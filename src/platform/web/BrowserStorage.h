#pragma once

namespace fr::BrowserStorage
{

// In a browser the data folder lives in the page's memory, and the page copies it into the
// browser's own storage from time to time (web/store.js). A store that has just saved asks for
// that copy at once, so that a page closed or reloaded right after a save keeps it. On the
// desktop the save is on the disk already and this does nothing.
void RequestCopy();

} // namespace fr::BrowserStorage
