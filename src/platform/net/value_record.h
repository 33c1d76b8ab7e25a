#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "platform/net/value.h"

namespace brimhold {

// A record sent as an array of typed values: its fields in the order its Visit() names
// them, each as its own type. A visitor is called as v(field) or v(field, hint); the hints
// (a stream precision) mean nothing here.

// Collects a record's fields as values, in order.
struct ValueRecordWriter {
  ValueArray values;
  template <class T, class... Hint> void operator()(const T& field, Hint...) { values.push_back(Value(field)); }
};

// Takes a record's fields from the values, each exactly its field's type; Done() is false
// when the values are not laid out as the record, or are not all used.
class ValueRecordReader {
public:
  explicit ValueRecordReader(const ValueArray& values) : values_(values) {}
  bool Done() const { return ok_ && next_ == values_.size(); }

  template <class T, class... Hint> void operator()(T& field, Hint...) {
    const T* v = ok_ && next_ < values_.size() ? values_[next_++].As<T>() : nullptr;
    ok_ = v != nullptr;
    if (ok_) field = *v;
  }

private:
  const ValueArray& values_;
  std::size_t next_ = 0;
  bool ok_ = true;
};

template <class Record> ValueArray RecordValues(Record record) {
  ValueRecordWriter out;
  record.Visit(out);
  return std::move(out.values);
}

// True when the values read whole into the record; the record may be part-filled otherwise.
template <class Record> bool ReadRecordValues(const ValueArray& values, Record& record) {
  ValueRecordReader reader(values);
  record.Visit(reader);
  return reader.Done();
}

// The record of a payload that is exactly its array of values, or nothing.
template <class Record> std::optional<Record> ReadRecordValue(const Value& payload) {
  const ValueArray* values = payload.As<ValueArray>();
  Record record;
  if (!values || !ReadRecordValues(*values, record)) return std::nullopt;
  return record;
}

}  // namespace brimhold
