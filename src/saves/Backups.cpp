/*
 * Keeps dated copies of the game on a text shelf, with the time held in the key itself, so the
 * list can be rebuilt from the keys alone. Take encodes the store, writes it under a stamped name
 * and then prunes; Prune and NewestGood both lean on the newest-first order of List.
 * StartFromNewest goes back to the first copy that decodes and fills a store from it. BackupClock
 * touches no shelf and only answers whether a copy is due.
 */
#include "saves/Backups.h"

#include <algorithm>
#include <set>

namespace saves {

namespace {

constexpr int64_t kDaySeconds = 24 * 3600;

// "2026-01-31T08:00:00" as "20260131-080000": sorts as the time does and suits a file name.
std::string Stamp(engine::LocalTime t) {
    std::string out;
    for (char c : engine::ToText(t)) {
        if (c == 'T')
            out += '-';
        else if (c != '-' && c != ':')
            out += c;
    }
    return out;
}

std::optional<engine::LocalTime> FromStamp(std::string_view s) {
    // The stamp, then "-N" when two backups fell in one second.
    if (s.size() < 15 || s[8] != '-') return std::nullopt;
    // Twenty characters leave room for a dash and four digits, which matches NameFor stopping at
    // "-9999".
    if (s.size() > 15 && (s[15] != '-' || s.size() > 20)) return std::nullopt;
    const std::string text = std::string(s.substr(0, 4)) + "-" + std::string(s.substr(4, 2)) + "-" +
                             std::string(s.substr(6, 2)) + "T" + std::string(s.substr(9, 2)) + ":" +
                             std::string(s.substr(11, 2)) + ":" + std::string(s.substr(13, 2));
    auto t = engine::ParseLocalTime(text);
    // Writing the time back must give the same 15 characters, so a key whose digits would be read
    // as some other time is not taken for a backup.
    if (!t || Stamp(*t) != s.substr(0, 15)) return std::nullopt;
    return t;
}

// Rounds down on both sides of zero: second -1 gives -((1 + 86399) / 86400) = -1, where plain
// division would put it in day 0.
int64_t Day(engine::LocalTime t) {
    return t.seconds >= 0 ? t.seconds / kDaySeconds
                          : -((-t.seconds + kDaySeconds - 1) / kDaySeconds);
}

}  // namespace

std::string BackupTimeText(engine::LocalTime t) {
    std::string text = engine::ToText(t);
    std::replace(text.begin(), text.end(), 'T', ' ');
    return text;
}

std::vector<Backup> Backups::List() const {
    std::vector<Backup> out;
    for (const std::string& key : shelf_.Keys()) {
        if (!key.starts_with(prefix_)) continue;
        if (auto t = FromStamp(std::string_view(key).substr(prefix_.size())))
            out.push_back({key, *t});
    }
    std::sort(out.begin(), out.end(), [](const Backup& a, const Backup& b) {
        return a.time != b.time ? a.time > b.time : a.name > b.name;
    });
    return out;
}

std::string Backups::NameFor(engine::LocalTime t) const {
    const std::string base = prefix_ + Stamp(t);
    std::string name = base;
    for (int n = 2; shelf_.Get(name) && n < 10000; ++n) name = base + "-" + std::to_string(n);
    return name;
}

bool Backups::Take(const engine::PreferencesStore& store, engine::LocalTime now) {
    // Pruning waits for a stored copy, so a refused write costs no older backup.
    if (!shelf_.Set(NameFor(now), SaveCode::Encode(SaveGame::Of(store)))) return false;
    Prune(now);
    return true;
}

void Backups::Prune(engine::LocalTime now) {
    const std::vector<Backup> all = List();
    std::set<int64_t> daysKept;
    const int64_t today = Day(now);
    for (size_t i = 0; i < all.size(); ++i) {
        const int64_t day = Day(all[i].time);
        // Newest first, so the first met of a day is that day's newest.
        const bool dayKeeper = day > today - kDays && day <= today && daysKept.insert(day).second;
        // The day test runs before this one, so a backup among the newest ten also uses up its
        // day. With today as day 100, days 94 to 100 can have a keeper; a backup dated later stays
        // only by being among the newest ten.
        if (static_cast<int>(i) < kNewest || dayKeeper) continue;
        shelf_.Remove(all[i].name);
    }
}

Entries Backups::Read(const Backup& backup) const {
    const std::optional<std::string> code = shelf_.Get(backup.name);
    if (!code) throw SaveCodeError("is gone: backup " + backup.name + " cannot be read");
    return SaveCode::Decode(*code);
}

std::optional<std::pair<Backup, Entries>> Backups::NewestGood() const {
    for (const Backup& b : List()) {
        try {
            return std::make_pair(b, Read(b));
        } catch (const SaveCodeError&) {
            // A damaged backup is passed over for the one before it.
        }
    }
    return std::nullopt;
}

std::string Backups::StartFromNewest(engine::PreferencesStore& fresh) const {
    auto newest = NewestGood();
    if (!newest) return {};
    SaveGame::Replace(fresh, newest->second);
    fresh.Checkpoint();
    const std::string when = BackupTimeText(newest->first.time);
    fresh.SetNotice("The save was damaged: the game goes on from the backup of " + when);
    return "started from the backup of " + when + " (" +
           SaveGame::Summarize(newest->second).Text() + ")";
}

bool BackupClock::Due(double gameSeconds, int level) {
    if (!started_) {
        started_ = true;
        last_ = gameSeconds;
        level_ = level;
        return false;
    }
    const bool levelUp = level > level_;
    level_ = level;
    // Either cause restarts the wait: after a level-up at 400 s the next timed backup is due at
    // 1000 s.
    if (!levelUp && gameSeconds - last_ < kEverySeconds) return false;
    last_ = gameSeconds;
    return true;
}

}  // namespace saves
