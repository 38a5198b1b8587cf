/*
 * Hands finished bands from a worker to a reader through a queue guarded by one mutex. push,
 * finish and fail wake a waiting next; hurry and abandon work the other way, setting an atomic
 * flag before nudge_ wakes the worker.
 */
#include "platform/sdl/band_stream.h"

#include <utility>

namespace tc {

void BandStream::push(Band b) {
  if (abandoned_) return;  // freed here, outside the lock
  {
    const std::lock_guard lock(m_);
    ready_.push_back(std::move(b));
  }
  more_.notify_all();
}

void BandStream::finish(bool opaque) {
  {
    const std::lock_guard lock(m_);
    if (state_ == State::Coming) state_ = State::Finished;
    opaque_ = opaque;
  }
  more_.notify_all();
}

void BandStream::fail(RasterPicture whole, bool opaque) {
  // Declared outside the lock's scope, so the dropped bands are freed after the mutex is released.
  std::deque<Band> dropped;
  {
    const std::lock_guard lock(m_);
    state_ = State::Failed;
    whole_ = std::move(whole);
    opaque_ = opaque;
    dropped.swap(ready_);
  }
  more_.notify_all();
}

std::optional<BandStream::Band> BandStream::next(bool wait) {
  std::unique_lock lock(m_);
  if (wait) more_.wait(lock, [&] { return !ready_.empty() || state_ != State::Coming; });
  if (ready_.empty()) return std::nullopt;
  Band b = std::move(ready_.front());
  ready_.pop_front();
  return b;
}

std::size_t BandStream::untaken() const {
  const std::lock_guard lock(m_);
  return ready_.size();
}

BandStream::State BandStream::state() const {
  const std::lock_guard lock(m_);
  // Finished counts once every band is taken.
  return state_ == State::Finished && !ready_.empty() ? State::Coming : state_;
}

bool BandStream::opaque() const {
  const std::lock_guard lock(m_);
  return opaque_;
}

RasterPicture BandStream::takeWhole() {
  const std::lock_guard lock(m_);
  return std::move(whole_);
}

void BandStream::hurry() {
  hurried_ = true;
  nudge_();
}

void BandStream::abandon() {
  abandoned_ = true;
  std::deque<Band> dropped;
  {
    const std::lock_guard lock(m_);
    dropped.swap(ready_);
  }
  nudge_();
}

std::shared_ptr<BandStream> readerOf(const std::shared_ptr<BandStream>& stream) {
  // A separate reference count over the same object: its deleter abandons the stream instead of
  // deleting it, while `keep` holds it alive until then. The stream must not be null.
  return {stream.get(), [keep = stream](BandStream* s) { s->abandon(); }};
}

}  // namespace tc
