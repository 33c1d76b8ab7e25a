#include "rules/event_payloads.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/net/value_record.h"

namespace brimhold {
namespace {

// One event record: a payload the game sends today (its wire layout, field by field) and
// whether a payload reads whole as the record, giving the same values back.
struct EventCase {
  const char* event;
  ValueArray sent;
  std::function<std::optional<ValueArray>(const Value&)> read;
};

template <class Record> EventCase CaseOf(const char* event, const Record& record, ValueArray layout) {
  EXPECT_EQ(Value(RecordValues(record)), Value(layout)) << event << ": the record writes the layout peers send";
  return {event, std::move(layout), [](const Value& payload) -> std::optional<ValueArray> {
            const std::optional<Record> read = ReadRecordValue<Record>(payload);
            if (!read) return std::nullopt;
            return RecordValues(*read);
          }};
}

std::vector<EventCase> Cases() {
  const Vec3 here{1, 2, 3};
  return {
      CaseOf("Damage", DamageEvent{12.5f, 2, here, true},
             {Value(12.5f), Value(std::int32_t{2}), Value(here), Value(true)}),
      CaseOf("Kill", KillEvent{7, false, 13}, {Value(std::int32_t{7}), Value(false), Value(std::int32_t{13})}),
      CaseOf("KillFeedMessage", KillFeedEvent{7, "Rifle", 9},
             {Value(std::int32_t{7}), Value(std::string("Rifle")), Value(std::int32_t{9})}),
      CaseOf("DeployKit", DeployKitEvent{here, {0, 0, 350}, 1},
             {Value(here), Value(Vec3{0, 0, 350}), Value(std::uint8_t{1})}),
  };
}

// A value of another type than the one given, as a peer that mixed up its fields sends.
Value Mistyped(const Value& field) { return field.Is<std::int32_t>() ? Value(1.0f) : Value(std::int32_t{1}); }

TEST(EventPayloads, EachRecordReadsWhatIsSentAndRefusesShortLongAndMistypedPayloads) {
  for (const EventCase& c : Cases()) {
    SCOPED_TRACE(c.event);
    EXPECT_EQ(c.read(Value(c.sent)), c.sent);

    ValueArray shorter = c.sent;
    shorter.pop_back();
    EXPECT_FALSE(c.read(Value(shorter))) << "short";
    ValueArray longer = c.sent;
    longer.push_back(Value(std::int32_t{0}));
    EXPECT_FALSE(c.read(Value(longer))) << "long";
    EXPECT_FALSE(c.read(Value(ValueArray{}))) << "empty";
    EXPECT_FALSE(c.read(c.sent.front())) << "a single field, not an array";
    for (std::size_t i = 0; i < c.sent.size(); ++i) {
      ValueArray mistyped = c.sent;
      mistyped[i] = Mistyped(mistyped[i]);
      EXPECT_FALSE(c.read(Value(mistyped))) << "field " << i << " mistyped";
    }
  }
}

}  // namespace
}  // namespace brimhold
