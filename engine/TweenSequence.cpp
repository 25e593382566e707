// Sequences: a timeline of tweens, intervals and callbacks, as it is built (Append, Join, Insert...)
// and played forwards and, in yoyo loops, backwards.
#include "engine/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace velmo {

namespace detail {

// A sequence's timeline from how its items were added. Frozen once it starts.
void Layout(TweenCore& s) {
  if (!s.isSequence || s.started) return;
  double end = 0, lastAt = 0;
  // Example: Append A (1 s), AppendInterval(0.5), Join B (2 s), Append C. A sits at 0 and `end`
  // goes to 1, then 1.5; B joins A at 0 and lifts `end` to 2; C starts at 2.
  for (Item& it : s.items) {
    switch (it.kind) {
      case Item::Kind::Interval: end += it.length; break;
      case Item::Kind::Callback:
        it.at = it.place == Item::Place::Insert ? it.insertAt : end;
        end = std::max(end, it.at);
        break;
      case Item::Kind::Tween: {
        // Nested sequences go first: Span() below needs their duration, which is 0 until they are
        // laid out. An endless child makes `end` infinite, so what is appended after it is never
        // reached.
        Layout(*it.tween);
        it.at = it.place == Item::Place::Append ? end : it.place == Item::Place::Join ? lastAt : it.insertAt;
        // Callbacks and intervals leave lastAt alone, so Join looks past them to the last tween
        // added; with none before it, it starts at 0.
        lastAt = it.at;
        end = std::max(end, it.at + it.tween->Span());
        break;
      }
    }
  }
  s.duration = end;
}

namespace {

// Moves a sequence child to `x` seconds after its place on the timeline (its delay included).
void ChildGoto(TweenCore& ch, double x, TweenCore& root) {
  // With a delay of 0.5, x = 0.2 gives -0.3: the child is not touched unless it had started, which
  // happens when a yoyo loop runs back into the delay. Then it is held at its start value.
  double local = x - ch.delay;
  if (local < 0) {
    if (!ch.started) return;  // still in its delay
    local = 0;
  }
  // A child completed on the way forward becomes Playing again when a backward loop passes over
  // it.
  ch.state = TweenState::Playing;
  GotoPos(ch, std::min(local, ch.Total()), root);
}

void Forward(TweenCore& s, double to, TweenCore& root) {
  // Items run in the order they were added, not by time: if one pass reaches both, a callback
  // added later but inserted earlier on the timeline runs second.
  for (size_t i = 0; i < s.items.size(); ++i) {
    Item& it = s.items[i];
    if (it.done || it.at > to + kTimeSlack) continue;
    switch (it.kind) {
      case Item::Kind::Interval: it.done = true; break;
      case Item::Kind::Callback:
        it.done = true;
        if (s.TargetAlive()) SafeCall(it.callback, "sequence callback");
        break;
      case Item::Kind::Tween: {
        TweenCore& ch = *it.tween;
        const bool reachedEnd = to >= it.at + ch.Span() - kTimeSlack;
        if (ch.state == TweenState::Killed) {  // made for a missing target: keeps its time only
          it.done = reachedEnd;
          break;
        }
        ChildGoto(ch, to - it.at, root);
        // The child's step callbacks may have killed or completed the root; without this check its
        // OnComplete would still run after that.
        if (Aborted(root)) return;
        if (reachedEnd) {
          it.done = true;
          ch.state = TweenState::Completed;
          if (ch.TargetAlive()) SafeCall(ch.onComplete, "OnComplete");
        }
        break;
      }
    }
    if (Aborted(root)) return;
  }
}

// Yoyo loops of a sequence play it backwards: later items are undone first.
void Backward(TweenCore& s, double to, TweenCore& root) {
  for (size_t i = s.items.size(); i-- > 0;) {
    Item& it = s.items[i];
    // Here `done` means undone back to the item's start, so a tween is driven until the playhead
    // is at or before `at`. Its OnComplete belongs to Forward alone.
    if (it.done) continue;
    switch (it.kind) {
      case Item::Kind::Interval: it.done = to <= it.at + kTimeSlack; break;
      case Item::Kind::Callback:
        if (it.at < to - kTimeSlack) break;
        it.done = true;
        if (s.TargetAlive()) SafeCall(it.callback, "sequence callback");
        break;
      case Item::Kind::Tween: {
        TweenCore& ch = *it.tween;
        if (to > it.at + ch.Span() + kTimeSlack) break;  // not reached yet going back
        if (ch.state != TweenState::Killed) ChildGoto(ch, to - it.at, root);
        it.done = to <= it.at + kTimeSlack;
        break;
      }
    }
    if (Aborted(root)) return;
  }
}

// Renders loop `s.seqLoop` of a sequence up to `rawTo` seconds into it.
void RenderLoop(TweenCore& s, double rawTo, TweenCore& root) {
  const double d = s.duration;
  const bool backward = s.loopType == LoopType::Yoyo && s.seqLoop % 2 == 1;
  // Mirrored before easing, so a backward loop retraces the forward loop's times: with d = 4,
  // rawTo = 1 gives t = 3, then the ease bends 3/4. An infinite d skips the ease, as 0 * infinity
  // is not a number.
  double t = backward ? d - rawTo : rawTo;
  if (s.ease != Ease::Linear && std::isfinite(d) && d > 0) t = Evaluate(s.ease, static_cast<float>(t / d)) * d;
  if (backward) Backward(s, t, root);
  else Forward(s, t, root);
}

void BeginLoop(TweenCore& s) {
  for (Item& it : s.items) it.done = false;
  if (s.loopType == LoopType::Restart) {
    // Last to first: when several tweens drive the same value, the earliest one writes its start
    // value last, and that is what the new loop begins with.
    for (size_t i = s.items.size(); i-- > 0;)
      if (s.items[i].kind == Item::Kind::Tween) Rewind(*s.items[i].tween);
    return;
  }
  // Yoyo turn: what sits exactly at the turning point already ran at the end of the previous loop.
  const bool backward = s.seqLoop % 2 == 1;
  // Example: in a 2 s yoyo sequence a callback at 2 runs once per turn there, not twice; one at 1
  // runs in both directions.
  for (Item& it : s.items)
    if (it.kind == Item::Kind::Callback && (backward ? it.at >= s.duration : it.at <= 0)) it.done = true;
}

}  // namespace

bool GotoSequence(TweenCore& s, double pos, TweenCore& root) {
  if (!s.started) {
    Layout(s);
    s.started = true;
    s.seqLoop = 0;
    s.seqRaw = 0;
    for (Item& it : s.items) it.done = false;
  }
  const double d = s.duration;
  // However many loops were asked for, they count as one here; loopsDone keeps the step callback
  // from repeating if this is called again.
  if (!(d > 0)) {  // everything at one instant
    Forward(s, 0, root);
    if (s.loopsDone == 0 && !Aborted(root)) {
      s.loopsDone = 1;
      FireStep(s, root, 1);
    }
    return true;
  }
  const double total = s.Total();
  const bool complete = pos >= total - kTimeSlack;
  int64_t loop = 0;
  double raw = 0;
  if (complete) {
    loop = s.loops - 1;
    raw = d;
  } else if (!std::isfinite(d)) {  // holds an endless step: one loop that never ends
    raw = pos;
  } else {
    // With d = 2, pos = 5 gives loop 2 at raw 1; pos = 4 gives loop 2 at raw 0, which becomes loop
    // 1 at raw 2.
    const double k = std::floor(pos / d);
    loop = static_cast<int64_t>(std::min(k, 1e15));
    raw = pos - k * d;
    // Exactly on a loop boundary: show the end of the loop just played, not the rewound start.
    if (raw <= 0 && loop > 0) --loop, raw = d;
    if (s.loops > 0 && loop > s.loops - 1) loop = s.loops - 1, raw = d;
  }
  int wraps = 0;
  // Each loop passed since the last call is played to its end, so a long frame still runs the
  // callbacks in it.
  while (s.seqLoop < loop) {
    RenderLoop(s, d, root);
    // seqLoop has not moved yet, so a pending Complete() resumes this same loop, and items already
    // done do not run twice.
    if (Aborted(root)) return false;
    ++s.seqLoop;
    ++s.loopsDone;
    s.seqRaw = 0;
    FireStep(s, root, 1);
    if (Aborted(root)) return false;
    // 100 loops behind: 64 are played, the other 36 are only counted. seqLoop jumps before
    // BeginLoop, which takes the direction from it.
    if (++wraps >= kMaxRepeatsPerPass && s.seqLoop < loop) {
      s.loopsDone += loop - s.seqLoop;
      s.seqLoop = loop;
    }
    BeginLoop(s);
  }
  RenderLoop(s, raw, root);
  s.seqRaw = raw;
  // The last loop has no wrap after it, so it is counted here.
  if (complete && !Aborted(root)) {
    ++s.loopsDone;
    FireStep(s, root, 1);
  }
  return complete;
}

}  // namespace detail

using detail::Item;
using detail::Sanitize;
using detail::TweenCore;

namespace {
TweenCore* EditableSequence(const std::shared_ptr<TweenCore>& s, const char* op) {
  if (!s) return nullptr;
  // Even a sequence waiting out its delay is refused, since a pass has already moved it out of
  // Idle.
  if (!s->Active() || s->started || s->state != TweenState::Idle) {
    Log::Warn(std::string("Sequence.") + op + ": the sequence is already running or finished; ignored");
    return nullptr;
  }
  return s.get();
}

bool Adoptable(TweenCore& seq, const std::shared_ptr<TweenCore>& t, const char* op) {
  if (!t) return false;  // an empty handle adds nothing
  const char* why = nullptr;
  // Killed is let through: a tween made for a missing target still takes up its time in the
  // timeline.
  if (t.get() == &seq) why = "a sequence cannot hold itself";
  else if (t->parent) why = "the tween is already in a sequence";
  else if (t->started || (t->state != TweenState::Idle && t->state != TweenState::Killed))
    why = "the tween is already running or finished";
  // If A holds B, appending A to B would close a circle that Layout would follow without end.
  for (TweenCore* p = seq.parent; p && !why; p = p->parent)
    if (p == t.get()) why = "a sequence cannot hold one of its own parents";
  if (why) {
    Log::Warn(std::string("Sequence.") + op + ": " + why + "; ignored");
    return false;
  }
  return true;
}

void AddTween(const std::shared_ptr<TweenCore>& s, const std::shared_ptr<TweenCore>& t, Item::Place place, double at,
              const char* op) {
  TweenCore* seq = EditableSequence(s, op);
  if (!seq || !Adoptable(*seq, t, op)) return;
  // Set only after both checks, so a refused tween goes on by itself. From here the manager skips
  // the tween and drops it from its list; the item's pointer keeps it alive.
  t->parent = seq;
  Item it;
  it.kind = Item::Kind::Tween;
  it.place = place;
  it.tween = t;
  it.insertAt = at;
  seq->items.push_back(std::move(it));
}
}  // namespace

Sequence& Sequence::Append(const Tween& t) {
  AddTween(core_, t.core_, Item::Place::Append, 0, "Append");
  return *this;
}

Sequence& Sequence::Join(const Tween& t) {
  AddTween(core_, t.core_, Item::Place::Join, 0, "Join");
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& t) {
  // Negative or non-finite times become 0. A time past the end lengthens the sequence: 1 s
  // inserted at 5 makes it 6 s long.
  AddTween(core_, t.core_, Item::Place::Insert, Sanitize(atSeconds), "Insert");
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenCore* s = EditableSequence(core_, "AppendInterval")) {
    Item it;
    it.kind = Item::Kind::Interval;
    // At the tail it still counts: the loop lasts longer before it ends or repeats.
    it.length = Sanitize(seconds);
    s->items.push_back(std::move(it));
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (TweenCore* s = EditableSequence(core_, "AppendCallback")) {
    Item it;
    it.kind = Item::Kind::Callback;
    it.callback = std::move(fn);
    s->items.push_back(std::move(it));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (TweenCore* s = EditableSequence(core_, "InsertCallback")) {
    Item it;
    it.kind = Item::Kind::Callback;
    it.place = Item::Place::Insert;
    it.insertAt = Sanitize(atSeconds);
    it.callback = std::move(fn);
    s->items.push_back(std::move(it));
  }
  return *this;
}

}  // namespace velmo
