/*
 * Records are added at the back and taken from the front, so events are handled in the order they
 * were posted. While next() sleeps, m_waitLoop points to its local event loop, and post and
 * interruptWait end the sleep through it.
 */
#include "ui/event_queue.h"

#include <QEventLoop>

#include <algorithm>

namespace ui {

EventRecord EventQueue::next()
{
    if (m_records.empty() && !m_interrupted) {
        // Sleeps in the Qt event loop until a widget posts a record.
        QEventLoop loop;
        m_waitLoop = &loop;
        loop.exec();
        m_waitLoop = nullptr;
    }
    // An interrupt is used up by one call, even if records were waiting; sent before next() on an
    // empty queue, it skips that sleep.
    m_interrupted = false;
    return poll();
}

EventRecord EventQueue::poll()
{
    if (m_records.empty()) return {};
    EventRecord record = m_records.front();
    m_records.pop_front();
    return record;
}

void EventQueue::interruptWait()
{
    m_interrupted = true;
    if (m_waitLoop) m_waitLoop->quit();
}

void EventQueue::post(EventRecord record)
{
    m_records.push_back(record);
    if (m_waitLoop) m_waitLoop->quit();
}

void EventQueue::postRedraw(WindowId window)
{
    const bool waiting =
        std::any_of(m_records.begin(), m_records.end(), [window](const EventRecord& r) {
            return r.window == window && r.kind == EventKind::Redraw;
        });
    if (waiting) return;
    EventRecord record;
    record.kind = EventKind::Redraw;
    record.message = PaintMessage;
    record.window = window;
    post(record);
}

void EventQueue::forget(WindowId window)
{
    std::erase_if(m_records, [window](const EventRecord& r) { return r.window == window; });
}

}  // namespace ui
