#pragma once

#include <cstdint>

#include "net/stream_read.h"
#include "platform/encoding/enum_names.h"
#include "platform/net/net_stream.h"
#include "platform/net/protocol/player_stream_layout.h"

namespace brimhold {

// Writes the fields a stream record's Visit() names, in order, each as one typed value;
// an enumeration goes as its byte.
class StreamFieldWriter {
public:
  explicit StreamFieldWriter(NetStream& stream) : stream_(stream) {}

  template <class T> void operator()(const T& value) { stream_.SendNext(Value(value)); }
  template <NamedEnum E> void operator()(const E& value) { stream_.SendNext(static_cast<std::uint8_t>(value)); }
  // The wire's precision is the codec's business; the stream holds the value as it is.
  template <class T> void operator()(const T& value, StreamPrecision) { (*this)(value); }

private:
  NetStream& stream_;
};

// Reads the same fields back. Each value must be exactly its field's type and finite, an
// enumeration one of its declared values; after the first fault nothing more is read, and
// the record is not to be used.
class StreamFieldReader {
public:
  explicit StreamFieldReader(NetStream& stream) : stream_(stream) {}

  bool Ok() const { return ok_; }

  template <class T> void operator()(T& value) {
    if (ok_) ok_ = ReceiveFinite(stream_, value);
  }
  template <NamedEnum E> void operator()(E& value) {
    std::uint8_t raw = 0;
    if (ok_) ok_ = ReceiveFinite(stream_, raw) && IsDeclared(static_cast<E>(raw));
    if (ok_) value = static_cast<E>(raw);
  }
  template <class T> void operator()(T& value, StreamPrecision) { (*this)(value); }

private:
  NetStream& stream_;
  bool ok_ = true;
};

template <class Record> void WriteRecord(NetStream& stream, Record record) {
  StreamFieldWriter writer(stream);
  record.Visit(writer);
}

// True when the whole record read; on false the record holds a partial read.
template <class Record> bool ReadRecord(NetStream& stream, Record& record) {
  StreamFieldReader reader(stream);
  record.Visit(reader);
  return reader.Ok();
}

}  // namespace brimhold
