#pragma once

#include <cstdint>
#include <memory>

#ifdef _WIN32
// <windows.h> renames GetObject to GetObjectW; included first, it does so alike in the operation's
// declaration, its definition and every caller, and every includer keeps its own view of it.
#include <windows.h>
#endif

#include "platform/automation_object.h"
#include "platform/text.h"

// One JSON document (in fact any script value) held as a global variable inside a private
// script engine instance. Every query and change is a short script text sent to that engine.
// The virtual operations stand in a fixed order of 26 slots, numbered in front of each; the
// destructor is slot 0.
class JsonDocument {
 public:
  // Root name "da", then Initialize. A failed engine creation leaves a dead document.
  JsonDocument();
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

  /*  0 */ virtual ~JsonDocument();
  /*  1 */ virtual std::unique_ptr<JsonDocument> Copy() const;
  /*  2 */ virtual void Initialize();
  /*  3 */ virtual bool Parse(const Text& text, bool direct);
  /*  4 */ virtual bool Clear();
  /*  5 */ virtual Text ToText();
  /*  6 */ virtual bool SetValue(const Text& path, const Text& value, bool asObject);
  /*  7 */ virtual bool SetExpression(const Text& path, const Text& expression);
  /*  8 */ virtual bool ResolvePath(Text& path);
  /*  9 */ virtual bool Exists(const Text& path);
  /* 10 */ virtual std::int32_t GetType(const Text& path);
  /* 11 */ virtual Text GetText(const Text& path, bool asJson);
  /* 12 */ virtual std::int32_t GetMemberNames(TextArray& names, const Text& path);
  /* 13 */ virtual std::int32_t GetArrayCount(const Text& path);
  /* 14 */ virtual std::unique_ptr<JsonDocument> GetObject(const Text& path);
  /* 15 */ virtual bool AddArrayMember(const Text& value, const Text& path, bool asScript,
                                       bool atFront);
  /* 16 */ virtual std::unique_ptr<JsonDocument> GetArrayMemberObject(std::int32_t index,
                                                                      const Text& path);
  /* 17 */ virtual Text GetArrayMemberText(std::int32_t index, const Text& path, bool asJson);
  /* 18 */ virtual bool SetArrayMember(std::int32_t index, const Text& path, const Text& value,
                                       bool asScript);
  /* 19 */ virtual bool RemoveArrayMember(std::int32_t index, const Text& path);
  /* 20 */ virtual bool Delete(const Text& path);
  /* 21 */ virtual bool SetNumber(const Text& path, double value);
  /* 22 */ virtual double GetNumber(const Text& path);
  /* 23 */ virtual Text GetJsonText(const Text& path);
  /* 24 */ virtual AutomationObject GetEngine() const;
  /* 25 */ virtual std::int32_t GetAllValues(TextArray& values, const Text& path, bool recursive);

 private:
  struct NoInitialize {};
  explicit JsonDocument(NoInitialize) noexcept {}

  // The caller's path, copied and resolved against the root.
  Text Resolved(const Text& path);

  Text rootName;
  AutomationObject engine;
};
