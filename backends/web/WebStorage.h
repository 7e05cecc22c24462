#pragma once
// What the game keeps, kept in the browser: the store's files (the store
// itself, and an unreadable one kept aside) and the analytics file live in
// the page's memory file system as on the desktop, and each change is
// mirrored into localStorage, whose every write is whole (or, where it is
// full or refused, into the page's cache). At start the files come back
// from there before the store opens.
#include <map>
#include <string>

namespace web {

class StoreMirror {
public:
    StoreMirror();  // brings the kept files back
    std::string path() const;  // the store's file
    std::string pathOf(const std::string& name) const;  // another file kept beside it
    // Copies each file changed since the last call; drops what is gone.
    void mirror();

private:
    std::map<std::string, std::string> kept_;  // file name -> bytes as mirrored
    bool toldUnwritable_ = false;  // the log says it once
};

}  // namespace web
