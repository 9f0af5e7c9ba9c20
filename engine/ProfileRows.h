#pragma once
// A fluid's rows behind the compiled interface: the row engine over the
// fluid's resolution, instantiated once in the fluid's own folder.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/FluidRows.h"
#include "engine/Profile.h"
#include "engine/RowEngine.h"
#include "engine/RowReasons.h"
#include "engine/StateResolver.h"

namespace engine {

template <SubstanceProfile Profile>
class ProfileRows final : public FluidRows {
  using Real = typename Profile::Real;
  using Resolver = typename ResolverFor<Profile>::type;

 public:
  ProfileRows() {
    facts_.liquidApproximated = std::is_same_v<Resolver, StateResolver<Profile>>;
  }

  const FluidFacts& facts() const override { return facts_; }

  bool qualityCellSkipped(double known, Property knownProperty, UnitSystem units) const override {
    return Profile::qualityCellSkipped(static_cast<Real>(known), knownProperty, units);
  }

  FluidRow row(UnitSystem units, const RowEntry& entry) const override {
    Lease lease(*this);
    RowResult<Real> r = computeRow<Profile>(lease.resolver(), units, entry);
    FluidRow out;
    out.valid = r.valid;
    out.fault = r.fault;
    out.phase = r.phase;
    out.state = {static_cast<double>(r.state.T), static_cast<double>(r.state.P), static_cast<double>(r.state.v),
                 static_cast<double>(r.state.u), static_cast<double>(r.state.h), static_cast<double>(r.state.s),
                 static_cast<double>(r.state.x)};
    out.storedKnown = static_cast<double>(r.storedKnown);
    out.storedSecond = static_cast<double>(r.storedSecond);
    out.rangeMissed = r.rangeMissed;
    out.masks = lease.resolver().masks();
    out.reason = rowReason<Profile>(units, entry, r);
    if (r.valid || r.fault == RowFault::TooWideToShow) out.phaseWords = phaseWords<Profile>(r);
    out.texts = std::move(r.texts);
    return out;
  }

 private:
  // A resolution keeps scratch state of its own while it works out a row, so
  // each call takes a resolver no other thread holds: the one of a slot, by
  // one atomic exchange, starting at the slot its thread's id picks, so that
  // a thread keeps finding the resolver it has warmed and threads on one
  // instance seldom meet; when every slot is held, a spare, made when none
  // is left. Every resolver gives the same row for the same entry, so which
  // one a call takes never shows.
  static constexpr std::size_t kSlots = 16;
  struct alignas(64) Slot {
    std::atomic_flag busy;
    std::unique_ptr<Resolver> resolver;  // made by the first call that holds the slot
  };

  class Lease {
   public:
    explicit Lease(const ProfileRows& rows) : rows_(rows) {
      // The id's bits mixed by the golden-ratio multiplier, its top bits
      // taken: thread ids are aligned addresses, their low bits alike.
      const std::size_t id = std::hash<std::thread::id>{}(std::this_thread::get_id());
      const std::size_t first = static_cast<std::size_t>((std::uint64_t{id} * 0x9E3779B97F4A7C15u) >> 60);
      for (std::size_t k = 0; k < kSlots; ++k) {
        Slot& s = rows_.slots_[(first + k) % kSlots];
        if (s.busy.test_and_set(std::memory_order_acquire)) continue;
        if (!s.resolver) {
          try {
            s.resolver = std::make_unique<Resolver>();
          } catch (...) {
            s.busy.clear(std::memory_order_release);
            throw;
          }
        }
        slot_ = &s;
        resolver_ = s.resolver.get();
        return;
      }
      std::lock_guard<std::mutex> lock(rows_.spareLock_);
      if (rows_.spares_.empty()) {
        spare_ = std::make_unique<Resolver>();
      } else {
        spare_ = std::move(rows_.spares_.back());
        rows_.spares_.pop_back();
      }
      resolver_ = spare_.get();
    }
    ~Lease() {
      if (slot_) {
        slot_->busy.clear(std::memory_order_release);
        return;
      }
      std::lock_guard<std::mutex> lock(rows_.spareLock_);
      rows_.spares_.push_back(std::move(spare_));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Resolver& resolver() { return *resolver_; }

   private:
    const ProfileRows& rows_;
    Slot* slot_ = nullptr;
    std::unique_ptr<Resolver> spare_;
    Resolver* resolver_ = nullptr;
  };

  FluidFacts facts_ = factsOf<Profile>();
  mutable std::array<Slot, kSlots> slots_{};
  mutable std::mutex spareLock_;
  mutable std::vector<std::unique_ptr<Resolver>> spares_;
};

}  // namespace engine
