#pragma once

#include "TxInicioTramo.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct TxContent;

// The page count of a long document, worked out on a thread of its own, which the program does
// not wait for: it is handed over when done, or dropped once no longer wanted, and the thread
// ends on its own. The content it lays out is the thread's to make (a copy the window made, or a
// file read a second time) and goes with the thread.
//
// A long file just opened is counted from a second read of the file, begun while the program
// reads it for the window: counted the usual way, its pages would wait for the whole body to be
// copied on the window's thread, a slice at each turn of its event loop, and then laid out.
// Whoever takes a count checks that the document is still what was counted.
class TxPageCount
{
public:
    using Read = std::function<std::shared_ptr<TxContent>()>;
    // A count that failed (see WorkAside) delivers no pages and the message of its failure.
    using Deliver = std::function<void(int pages, std::vector<TxInicioTramo> starts, QString failure)>;

    // Starts a thread that makes the content with `read` (on that thread, which owns it) and
    // counts its pages; a null content counts nothing.
    static std::shared_ptr<TxPageCount> start(Read read);
    // Counts `content`, made on the calling thread, which hands its parts over to the count's
    // thread before that starts: `finish` (when given) and the layout work on objects of their
    // own thread, and the content is freed there.
    static std::shared_ptr<TxPageCount> startWith(
        std::shared_ptr<TxContent> content, std::function<void(TxContent &)> finish = {});
    // The count goes to `deliver`, called on `target`'s thread as soon as it is known (at once if
    // it already is); nothing comes after cancel() or for a content that could not be made.
    void deliverTo(QObject *target, Deliver deliver);
    // Nothing is delivered from here on; the thread stops at the next piece of the layout, or
    // within its read of an RTF file, and lets go of what it made.
    void cancel();

    // Lets go of a content made on the calling thread on a thread of its own, which takes its
    // parts over first: freeing a long body stops the thread that does it for a while (a tenth of
    // a second for every 10,000 pages or so).
    static void letGo(std::shared_ptr<TxContent> content);

    // Run on the thread after the read, before the layout, with the content to be laid out (tests
    // hold the count back with it); none by default.
    static void setBeforeLayoutGate(std::function<void(const TxContent &)> gate);

private:
    struct State;
    explicit TxPageCount(std::shared_ptr<State> state);
    // The thread of start(); `handed`, when given, is what `read` returns, made here and handed
    // over to that thread before it starts.
    static std::shared_ptr<TxPageCount> launch(Read read, const TxContent *handed);
    std::shared_ptr<State> m_state;
};
