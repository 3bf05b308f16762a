// A session with a password: only a joiner that knows it takes a place,
// the password itself never travels (a fresh challenge per stream, answered
// with its keyed hash), and a session without one stays open to anybody.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loopback_fixture.h"
#include "platform/faults.h"

namespace nettest {
namespace {

class Password : public Loopback {
 protected:
  // A host whose session asks for the password.
  NetHandle host_with(const std::string& password, std::uint32_t* id) {
    ::setenv("KSN_NET_BIND", "127.0.0.1", 1);
    ::setenv("KSN_NET_PORT", "0", 1);
    NetHandle h = make();
    EXPECT_EQ(plat::net_set_password(h, password), plat::NET_OK);
    plat::NetSessionDesc d;
    d.application = APP;
    d.name = "Kestrane - HOTE";
    d.max_players = 4;
    if (plat::net_open(h, d, true) != plat::NET_OK) return nullptr;
    port_ = plat::net_host_port(h);
    ::setenv("KSN_NET_PORT", std::to_string(port_).c_str(), 1);
    EXPECT_EQ(plat::net_create_player(h, "HOTE", id), plat::NET_OK);
    return h;
  }
  int join_with(const std::string& password, const char* name) {
    NetHandle h = make();
    plat::net_set_password(h, password);
    const std::vector<plat::NetSessionDesc> found = query(h);
    if (found.size() != 1) return -1;
    const int rc = plat::net_open(h, found[0], false);
    std::uint32_t id = 0;
    return rc != plat::NET_OK ? rc : plat::net_create_player(h, name, &id);
  }
  // The flags of the one session the query lists.
  std::uint32_t listed_flags() {
    const std::vector<plat::NetSessionDesc> found = query(make());
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? 0 : found[0].flags;
  }
  // A raw stream that said hello, and the challenge it was sent.
  std::vector<std::uint8_t> challenged(RawPeer* p) {
    if (!p->connect_to("127.0.0.1", port_) || !p->hello(APP, plat::NetGuid{})) return {};
    plat::netx::Frame f;
    if (!p->read_frame(&f, 2000) || f.bytes.size() < 4 ||
        plat::netx::get32(f.bytes.data()) != plat::netx::CTL_CHALLENGE)
      return {};
    return std::vector<std::uint8_t>(f.bytes.begin() + 4, f.bytes.end());
  }
  static std::vector<std::uint8_t> answer_frame(const plat::Sha256Digest& answer) {
    std::vector<std::uint8_t> m;
    plat::netx::put32(&m, plat::netx::CTL_ANSWER);
    m.insert(m.end(), answer.begin(), answer.end());
    return m;
  }
  static plat::Sha256Digest answer_of(const std::string& password, const std::vector<std::uint8_t>& challenge) {
    plat::Sha256Digest answer{};
    EXPECT_TRUE(plat::netx::challenge_answer(password, challenge.data(), &answer));
    return answer;
  }
  static std::uint32_t reply_code(RawPeer* p, std::uint32_t* value) {
    plat::netx::Frame f;
    if (!p->read_frame(&f, 2000) || f.bytes.size() < 8) return 0;
    *value = plat::netx::get32(f.bytes.data() + 4);
    return plat::netx::get32(f.bytes.data());
  }
};

TEST_F(Password, OnlyAJoinerThatKnowsThePasswordTakesAPlace) {
  std::uint32_t host_id = 0;
  NetHandle h = host_with("s\xE9same ouvre-toi", &host_id);
  ASSERT_NE(h, nullptr);
  EXPECT_NE(listed_flags() & plat::NET_SESSION_PASSWORDREQUIRED, 0u);
  const struct {
    const char* what;
    std::string password;
    int result;
  } rows[] = {
      {"no password", "", plat::NET_INVALIDPASSWORD},
      {"a wrong one", "sesame ouvre-toi", plat::NET_INVALIDPASSWORD},
      {"the password", "s\xE9same ouvre-toi", plat::NET_OK},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(join_with(r.password, "JOUEUR"), r.result);
  }
  // The host heard of one player only; closing the session to newcomers
  // keeps the password.
  const std::vector<Got> notices = receive(h, 2, 500);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].system_type(), plat::NET_SYS_CREATE_PLAYER);
  plat::NetSessionDesc d;
  ASSERT_EQ(plat::net_get_session_desc(h, &d), plat::NET_OK);
  d.flags = 0;
  ASSERT_EQ(plat::net_set_session_desc(h, d), plat::NET_OK);
  EXPECT_NE(listed_flags() & plat::NET_SESSION_PASSWORDREQUIRED, 0u);
  // A session keeps the password it opened with.
  EXPECT_EQ(plat::net_set_password(h, ""), plat::NET_GENERIC);
}

TEST_F(Password, ASessionWithoutOneIsOpenToAnybody) {
  std::uint32_t host_id = 0;
  NetHandle h = host_with("", &host_id);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(listed_flags() & plat::NET_SESSION_PASSWORDREQUIRED, 0u);
  EXPECT_EQ(join_with("", "A"), plat::NET_OK);
  EXPECT_EQ(join_with("inutile", "B"), plat::NET_OK);
}

// The hub as a hostile peer meets it: each stream its own challenge, the
// answer of another stream refused, a wrong answer refused and its stream
// closed, anything but an answer cuts the stream.
TEST_F(Password, EachStreamIsAskedAFreshChallenge) {
  const std::string password = "mot de passe";
  std::uint32_t host_id = 0;
  NetHandle h = host_with(password, &host_id);
  ASSERT_NE(h, nullptr);
  RawPeer first, second, third, fourth;
  const std::vector<std::uint8_t> c1 = challenged(&first), c2 = challenged(&second);
  ASSERT_EQ(c1.size(), plat::netx::CHALLENGE_BYTES);
  ASSERT_EQ(c2.size(), plat::netx::CHALLENGE_BYTES);
  EXPECT_NE(c1, c2);
  // The first stream's right answer, replayed on the second stream.
  const plat::Sha256Digest right = answer_of(password, c1);
  std::uint32_t value = 0;
  ASSERT_TRUE(second.send_frame(plat::netx::LAYER_ID, plat::netx::LAYER_ID, answer_frame(right)));
  EXPECT_EQ(reply_code(&second, &value), plat::netx::CTL_REFUSE);
  EXPECT_EQ(value, std::uint32_t(plat::NET_INVALIDPASSWORD));
  EXPECT_TRUE(second.closed_within(2000));
  ASSERT_TRUE(first.send_frame(plat::netx::LAYER_ID, plat::netx::LAYER_ID, answer_frame(right)));
  EXPECT_EQ(reply_code(&first, &value), plat::netx::CTL_WELCOME);
  EXPECT_EQ(value, host_id);
  EXPECT_TRUE(first.create_player("BRUT"));
  EXPECT_EQ(reply_code(&first, &value), plat::netx::CTL_PLAYER);
  EXPECT_NE(value, 0u);
  // A player asked for before the answer, and a second hello, cut the stream.
  ASSERT_EQ(challenged(&third).size(), plat::netx::CHALLENGE_BYTES);
  EXPECT_TRUE(third.create_player("TROP TOT"));
  EXPECT_TRUE(third.closed_within(2000));
  ASSERT_EQ(challenged(&fourth).size(), plat::netx::CHALLENGE_BYTES);
  EXPECT_TRUE(fourth.hello(APP, plat::NetGuid{}));
  EXPECT_TRUE(fourth.closed_within(2000));
  // The host heard of the one player.
  const std::vector<Got> notices = receive(h, 2, 500);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].system_type(), plat::NET_SYS_CREATE_PLAYER);
}

// What a joiner answers: HMAC-SHA-256 keyed with the password's bytes over
// the label and the challenge. Builds before this one answer the same: a
// joiner of either kind meets a host of either kind.
TEST(ChallengeAnswer, IsTheKeyedHashOfTheLabelAndTheChallenge) {
  std::vector<std::uint8_t> challenge(plat::netx::CHALLENGE_BYTES);
  for (std::size_t i = 0; i < challenge.size(); ++i) challenge[i] = std::uint8_t(i);
  const struct {
    const char* what;
    std::string password;
    const char* answer;
  } rows[] = {
      {"plain", "mot de passe", "f897801ad62d008565fc888649e95a50608bc8ada1f4f470e07eb2e74ac55be5"},
      {"an accented letter", "s\xE9same ouvre-toi",
       "fc1beee248e7182269655480724cac994ebfccc3857e9fefd9f0a0eb5b565338"},
      {"longer than a block", std::string(100, 'k'),
       "548bd1c91dade881cf4f1d42cb418606e113c9a541adad20c7fc45638e905856"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    plat::Sha256Digest answer{};
    ASSERT_TRUE(plat::netx::challenge_answer(r.password, challenge.data(), &answer));
    std::string hex;
    for (std::uint8_t b : answer) {
      static const char digits[] = "0123456789abcdef";
      hex += digits[b >> 4];
      hex += digits[b & 15];
    }
    EXPECT_EQ(hex, r.answer);
  }
}

// Without unpredictable bytes a session with a password does not open, and
// a challenge that could not be drawn is never sent: the joiner is refused
// and the next one is challenged afresh. A session without a password
// needs none.
TEST_F(Password, NoChallengeIsSentThatCouldBeForeseen) {
  std::uint32_t host_id = 0;
  plat::fault_set(plat::Fault::random_bytes, 0, -1);
  EXPECT_EQ(host_with("mot de passe", &host_id), nullptr);
  NetHandle open = host_with("", &host_id);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(join_with("", "A"), plat::NET_OK);
  release(open);

  // The session's own draw passes, the first challenge's fails.
  plat::fault_set(plat::Fault::random_bytes, 1, 1);
  ASSERT_NE(host_with("mot de passe", &host_id), nullptr);
  RawPeer first;
  ASSERT_TRUE(first.connect_to("127.0.0.1", port_));
  ASSERT_TRUE(first.hello(APP, plat::NetGuid{}));
  std::uint32_t value = 0;
  EXPECT_EQ(reply_code(&first, &value), plat::netx::CTL_REFUSE);
  EXPECT_EQ(value, std::uint32_t(plat::NET_GENERIC));
  EXPECT_TRUE(first.closed_within(2000));
  EXPECT_EQ(join_with("mot de passe", "B"), plat::NET_OK);
  plat::fault_clear_all();
}

}  // namespace
}  // namespace nettest
