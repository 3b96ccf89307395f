#pragma once

#include "TxInicioTramo.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

struct TxContent;

// The page count of a long file, worked out on a thread of its own from a second read of the
// file while the program reads it for the window. Counted the usual way, the pages of a document
// just opened wait for the whole body to be copied on the window's thread, a slice at each turn
// of its event loop, and then laid out; read twice at once, the count is under way as soon as
// the file is read, and the window copies nothing.
//
// The count is of the file as read: whoever takes it checks that the document is still so.
class TxFileCount
{
public:
    using Read = std::function<std::unique_ptr<TxContent>()>;
    using Deliver = std::function<void(int pages, std::vector<TxInicioTramo> starts)>;

    // Starts a thread that reads the content with `read` (on that thread: the documents must be
    // born where they are laid out) and counts its pages; a null content counts nothing.
    static std::shared_ptr<TxFileCount> start(Read read);
    // The count goes to `deliver`, called on `target`'s thread as soon as it is known (at once if
    // it already is); nothing comes after cancel() or for a file that could not be read.
    void deliverTo(QObject *target, Deliver deliver);
    // Nothing is delivered from here on; the thread stops at the next piece of the layout (a read
    // under way ends first) and lets go of what it made.
    void cancel();

    // Run on the thread after the read, before the layout (tests hold the count back with it);
    // none by default.
    static void setBeforeLayoutGate(std::function<void()> gate);

private:
    struct State;
    explicit TxFileCount(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
};
