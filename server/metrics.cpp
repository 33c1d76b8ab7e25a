/*
 * Turns a snapshot of the server's figures into the text a Prometheus scrape reads, and sorts
 * observed durations into histogram buckets. RenderMetrics passes each figure to a Writer, which
 * appends a family's header and then its samples to one string, taken out at the end. Buckets are
 * made cumulative when a value is observed, so rendering just prints them. Nothing here locks: the
 * caller must pass metrics that no other thread is changing.
 */
#include "server/metrics.h"

#include <algorithm>
#include <cstdio>

namespace brimhold::server {

namespace {

// %.9g drops trailing zeros: 0.0025 stays "0.0025" and 1.0 becomes "1". The longest result fits
// well within the 32 bytes.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// Label values are escaped as the text format asks (they come from rule names and codes).
std::string Escaped(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '\\' || c == '"') out += '\\';
    // A raw line break would end the sample in the middle of its label, so it becomes a backslash
    // and the letter n.
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out;
}

// Builds the text in call order. A family's header must come before its samples, and all samples
// of a family must stand together, so a caller that uses Family directly has to add its samples
// next.
class Writer {
public:
  void Family(const char* name, const char* type, const char* help) {
    text_ += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
  }
  // labels goes between the braces as given, so the caller must already have quoted and escaped
  // the values.
  void Sample(const std::string& name, double value, const std::string& labels = {}) {
    text_ += name;
    if (!labels.empty()) text_ += "{" + labels + "}";
    text_ += " " + Number(value) + "\n";
  }
  void Gauge(const char* name, const char* help, double value) {
    Family(name, "gauge", help);
    Sample(name, value);
  }
  void Counter(const char* name, const char* help, double value) {
    Family(name, "counter", help);
    Sample(name, value);
  }
  // One sample per map entry, in key order, so the output is stable between scrapes. An empty map
  // leaves the header alone.
  void Labelled(const char* name, const char* help, const char* label,
                const std::map<std::string, std::uint64_t>& counts) {
    Family(name, "counter", help);
    for (const auto& [key, count] : counts)
      Sample(name, static_cast<double>(count), std::string(label) + "=\"" + Escaped(key) + "\"");
  }
  void Histo(const char* name, const char* help, const Histogram& h) {
    Family(name, "histogram", help);
    const std::string bucket = std::string(name) + "_bucket";
    // The counts are cumulative already and must not be summed again. Buckets() has one entry more
    // than kBounds; that last one is printed below as +Inf and equals the count.
    for (std::size_t i = 0; i < Histogram::kBounds.size(); ++i)
      Sample(bucket, static_cast<double>(h.Buckets()[i]), "le=\"" + Number(Histogram::kBounds[i]) + "\"");
    Sample(bucket, static_cast<double>(h.Count()), "le=\"+Inf\"");
    Sample(std::string(name) + "_sum", h.Sum());
    Sample(std::string(name) + "_count", static_cast<double>(h.Count()));
  }
  // Moves the text out, so the writer is finished after this call.
  std::string Take() { return std::move(text_); }

private:
  std::string text_;
};

}  // namespace

void Histogram::Observe(double seconds) {
  // Finds the first bound that is not below the value, so a value equal to a bound counts under
  // it, as "le" requires. 0.003 lands on 0.005 at index 3 and raises buckets 3 to 10; 2.0 is past
  // every bound and raises only bucket 10. The last bucket therefore rises each time, and Count()
  // relies on that.
  const auto first = std::lower_bound(kBounds.begin(), kBounds.end(), seconds);
  for (auto i = static_cast<std::size_t>(first - kBounds.begin()); i < buckets_.size(); ++i) ++buckets_[i];
  sum_ += seconds;
}

std::string RenderMetrics(const ServerMetrics& m) {
  Writer w;
  w.Gauge("brimhold_players", "Players in a room.", static_cast<double>(m.players));
  w.Gauge("brimhold_rooms", "Rooms this process holds.", static_cast<double>(m.rooms));
  w.Gauge("brimhold_peers", "Connected peers.", static_cast<double>(m.peers));
  w.Gauge("brimhold_handshakes", "Connection handshakes in progress.", static_cast<double>(m.handshakes));
  w.Counter("brimhold_datagrams_in_total", "UDP datagrams received.", static_cast<double>(m.datagramsIn));
  w.Counter("brimhold_datagrams_out_total", "UDP datagrams sent.", static_cast<double>(m.datagramsOut));
  w.Counter("brimhold_bytes_in_total", "UDP bytes received.", static_cast<double>(m.bytesIn));
  w.Counter("brimhold_bytes_out_total", "UDP bytes sent.", static_cast<double>(m.bytesOut));
  w.Counter("brimhold_malformed_total", "Messages that did not decode.", static_cast<double>(m.malformed));
  w.Labelled("brimhold_refused_total", "Requests refused, by cause.", "cause", m.refusals);
  w.Labelled("brimhold_guard_refusals_total", "Messages the game-rules guard refused or corrected, by rule.", "rule",
             m.guardFindings);
  // Written out by hand because two samples share the family; a call to Counter for each would
  // declare it twice.
  w.Family("brimhold_stream_entries_total", "counter", "Stream entries relayed, as deltas or whole.");
  w.Sample("brimhold_stream_entries_total", static_cast<double>(m.streamDeltas), "form=\"delta\"");
  w.Sample("brimhold_stream_entries_total", static_cast<double>(m.streamWholes), "form=\"whole\"");
  w.Histo("brimhold_reliable_latency_seconds", "Round trip of reliable commands to each peer.", m.reliableLatency);
  w.Histo("brimhold_tick_duration_seconds", "Time one server tick took.", m.tickDuration);
  w.Counter("brimhold_registry_round_trips_total", "Calls to the shared registry.",
            static_cast<double>(m.registryRoundTrips));
  w.Counter("brimhold_registry_failures_total", "Registry calls that failed.", static_cast<double>(m.registryFailures));
  w.Gauge("brimhold_hosted_bots", "Bots this process hosts.", static_cast<double>(m.hostedBots));
  w.Gauge("brimhold_draining", "1 while the server drains.", m.draining ? 1 : 0);
  return w.Take();
}

}  // namespace brimhold::server
