// One durable save of 10 changed keys through the store, against a bare SQLite commit of the same
// 10 rows with the same journal settings (WAL, synchronous=FULL) on the same file system. Files go
// in a temporary folder under $TMPDIR (default /tmp). Besides Google Benchmark's mean, each run
// reports the median of the single saves (median_us), which is what the 1 ms target is about.
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "engine/Store.h"

namespace {
namespace fs = std::filesystem;

fs::path TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/velmo-bench-XXXXXX";
  if (!mkdtemp(tmpl.data())) return {};
  return tmpl;
}

void ReportMedian(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
}

const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < 10; ++i) k.push_back("level" + std::to_string(i) + "Stars");
    return k;
  }();
  return keys;
}

void BM_StoreSave10Keys(benchmark::State& state) {
  velmo::Log::SetConsole(false);
  fs::path dir = TempDir();
  velmo::Store store;
  if (!store.Open(dir / "store.db")) {
    state.SkipWithError("can't open the store");
    return;
  }
  std::vector<double> micros;
  int n = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    ++n;
    for (const auto& key : Keys()) store.SetInt(key, n);
    if (!store.SaveAndWait()) state.SkipWithError("save failed");
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  ReportMedian(state, micros);
  store.Close();
  fs::remove_all(dir);
}

void BM_BareSqliteCommit10Rows(benchmark::State& state) {
  fs::path dir = TempDir();
  sqlite3* db = nullptr;
  sqlite3_open((dir / "bare.db").c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, 'int', ?2)", -1, &upsert, nullptr);
  std::vector<double> micros;
  int n = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    ++n;
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& key : Keys()) {
      sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(upsert, 2, n);
      sqlite3_step(upsert);
      sqlite3_reset(upsert);
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("commit failed");
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  ReportMedian(state, micros);
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  fs::remove_all(dir);
}

// A frame of play whose periodic save meets another program holding the write lock: what the frame
// costs (the longest one is max_us). The save is to give up at once and try again later.
void BM_FrameSaveWhileAnotherHoldsTheLock(benchmark::State& state) {
  velmo::Log::SetConsole(false);
  fs::path dir = TempDir();
  velmo::Store store;
  if (!store.Open(dir / "store.db")) {
    state.SkipWithError("can't open the store");
    return;
  }
  store.SetInt("coins", 1);
  store.SaveAndWait();
  sqlite3* other = nullptr;
  sqlite3_open((dir / "store.db").c_str(), &other);
  sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  std::vector<double> micros;
  int n = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    store.SetInt("coins", ++n);
    store.Tick(velmo::Store::kTickInterval);  // a frame long enough that its save is due
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  if (!micros.empty()) state.counters["max_us"] = *std::max_element(micros.begin(), micros.end());
  ReportMedian(state, micros);
  sqlite3_close(other);
  store.Close();
  fs::remove_all(dir);
}

BENCHMARK(BM_StoreSave10Keys)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FrameSaveWhileAnotherHoldsTheLock)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_BareSqliteCommit10Rows)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Opening a store of 10,000 keys that the last run closed cleanly, against a bare SQLite open of the
// same file reading every row into a map (what any store has to do to hand its values out).
fs::path Store10k() {
  static const fs::path file = [] {
    velmo::Log::SetConsole(false);
    fs::path f = TempDir() / "store10k.db";
    velmo::Store store;
    store.Open(f);
    for (int i = 0; i < 10'000; ++i) {
      const std::string key = "key" + std::to_string(i);
      if (i % 3 == 0) store.SetInt(key, i);
      else if (i % 3 == 1) store.SetFloat(key, i * 0.5f);
      else store.SetString(key, "value " + std::to_string(i) + std::string(20, 'v'));
    }
    store.Close();
    return f;
  }();
  return file;
}

void BM_StoreOpen10kKeys(benchmark::State& state) {
  const fs::path file = Store10k();
  std::vector<double> micros;
  for (auto _ : state) {
    velmo::Store store;
    auto start = std::chrono::steady_clock::now();
    if (!store.Open(file) || store.GetInt("key9999", -1) == -1) state.SkipWithError("open failed");
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    store.Close();
    state.ResumeTiming();
  }
  ReportMedian(state, micros);
}

void BM_BareSqliteOpenReading10kRows(benchmark::State& state) {
  const fs::path file = Store10k();
  std::vector<double> micros;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    std::map<std::string, velmo::Store::Value, std::less<>> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                      static_cast<size_t>(sqlite3_column_bytes(st, 0)));
      const std::string_view type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      if (type == "int") rows.emplace(std::move(key), sqlite3_column_int(st, 2));
      else if (type == "float") rows.emplace(std::move(key), static_cast<float>(sqlite3_column_double(st, 2)));
      else
        rows.emplace(std::move(key), std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                                                 static_cast<size_t>(sqlite3_column_bytes(st, 2))));
    }
    sqlite3_finalize(st);
    if (rows.size() != 10'000) state.SkipWithError("rows missing");
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    sqlite3_close(db);
    state.ResumeTiming();
  }
  ReportMedian(state, micros);
}

BENCHMARK(BM_StoreOpen10kKeys)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BareSqliteOpenReading10kRows)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
