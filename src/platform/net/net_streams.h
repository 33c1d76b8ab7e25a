#pragma once

namespace brimhold {

class ClientContext;

// The flow of room traffic: how often the views' serialisation streams go out, and whether
// what comes in is delivered or held.
class NetStreams {
public:
  // The streams of a client context, and of the current one.
  static NetStreams& Of(ClientContext& context);
  static NetStreams& Current();

  // Times a second each owned view with observers writes its stream, 1..60.
  virtual int SerializationRate() const = 0;
  virtual void SetSerializationRate(int perSecond) = 0;

  // Paused: room traffic (properties, events, calls, instantiations, streams, joins and
  // leaves) is held in order; connection, lobby and matchmaking answers still arrive.
  virtual bool IsMessageQueueRunning() const = 0;
  virtual void SetMessageQueueRunning(bool running) = 0;

protected:
  ~NetStreams() = default;
};

}  // namespace brimhold
