#pragma once
// The queue of event records the widgets post and the handler takes, one at a time.
// Waiting for the next record sleeps in Qt's event loop, so it costs no processor time.
#include "ui/event_record.h"

#include <deque>

class QEventLoop;

namespace ui {

class EventQueue {
public:
    // The next record; waits (keeping the windows alive) until there is one or
    // interruptWait is called, which gives a record of kind None.
    EventRecord next();
    // The next record, or one of kind None at once when there is none.
    EventRecord poll();
    bool hasPending() const { return !m_records.empty(); }
    // Ends a wait in next().
    void interruptWait();
    void post(EventRecord record);
    // A Redraw record for `window`, unless one is waiting already.
    void postRedraw(WindowId window);
    // Drops the waiting records of a window that is gone: they would name a window the
    // handler cannot reach.
    void forget(WindowId window);

private:
    std::deque<EventRecord> m_records;
    QEventLoop* m_waitLoop = nullptr;
    bool m_interrupted = false;
};

}  // namespace ui
