// One prepared SQLite statement, run again and again with new values bound to its parameters:
// no value is ever part of the SQL text.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace zarnel::exporter::archive {

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Prepared() const { return statement_ != nullptr; }

  // Binds the values to parameters 1, 2, ... in order, runs the statement and resets it. An
  // empty optional binds NULL.
  template <class... Values>
  bool Run(const Values&... values) {
    int parameter = 0;
    const bool bound = (Bind(++parameter, values) && ...);
    const bool done = bound && sqlite3_step(statement_) == SQLITE_DONE;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    return done;
  }

 private:
  bool Bind(int parameter, std::int64_t value) {
    return sqlite3_bind_int64(statement_, parameter, value) == SQLITE_OK;
  }
  bool Bind(int parameter, int value) { return Bind(parameter, static_cast<std::int64_t>(value)); }
  bool Bind(int parameter, bool value) { return Bind(parameter, value ? 1 : 0); }
  bool Bind(int parameter, std::string_view text) {
    // The text stays where it is until Run() has reset the statement.
    return sqlite3_bind_text64(statement_, parameter, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8) == SQLITE_OK;
  }
  bool Bind(int parameter, const char* text) { return Bind(parameter, std::string_view(text)); }
  template <class Value>
  bool Bind(int parameter, const std::optional<Value>& value) {
    if (!value) return sqlite3_bind_null(statement_, parameter) == SQLITE_OK;
    return Bind(parameter, *value);
  }

  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace zarnel::exporter::archive
