// A request for a packaged file: what a local read answers, and the test transport.
#include "engine/storage/WebRequest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/storage/WebTransport.h"
#include "tests/engine/storage/TempDir.h"

namespace engine {
namespace {

using Result = WebRequest::Result;

// Sends the request and spins until it reports done, so a test can check the answer at once. There
// is no timeout: a request that never finishes hangs the test.
WebRequest Finished(const std::string& uri) {
  WebRequest request = WebRequest::Get(uri);
  request.SendWebRequest();
  while (!request.isDone()) std::this_thread::yield();
  return request;
}

// The length comes from the iterators, so a zero byte would not cut the text short, and no data
// gives an empty string.
std::string Text(const WebRequest& r) { return std::string(r.data().begin(), r.data().end()); }

TEST(WebRequest, ReadsLocalFilesAndAnswersEverythingElseAsAFailure) {
  test::TempDir dir;
  // The unnamed stream closes at the end of this statement, so the bytes are written out before a
  // request reads them.
  std::ofstream(dir / "User Policy.html", std::ios::binary) << "<p>user</p>";
  struct Case {
    std::string uri;
    Result result;
    long code;
    std::string text;
  } cases[] = {
      {dir / "User Policy.html", Result::Success, 200, "<p>user</p>"},
      {"file://" + (dir / "User Policy.html"), Result::Success, 200, "<p>user</p>"},
      {dir / "missing.html", Result::ProtocolError, 404, ""},
      {dir.path(), Result::ProtocolError, 404, ""},                              // a directory is no document
      {"https://example.org/User Policy.html", Result::ConnectionError, 0, ""},  // no network here
      {"relative/User Policy.html", Result::ConnectionError, 0, ""},
      {"", Result::ConnectionError, 0, ""},
  };
  for (const Case& c : cases) {
    WebRequest r = Finished(c.uri);
    EXPECT_EQ(r.result(), c.result) << c.uri;
    EXPECT_EQ(r.responseCode(), c.code) << c.uri;
    EXPECT_EQ(Text(r), c.text) << c.uri;
    // Checked both ways: a success must carry no error text and a failure must carry some.
    EXPECT_EQ(r.error().empty(), c.result == Result::Success) << c.uri << ": " << r.error();
  }
}

TEST(WebRequest, NothingIsAnsweredBeforeItIsSentAndTheEnginesTransportAnswers) {
  Engine engine;
  // The uri goes into the error text, so the check of that text below also shows which uri reached
  // the transport.
  engine.Service<WebTransport>().answer = [](const std::string& uri) {
    return WebRequest::Response{
        Result::DataProcessingError, 200, "stopped after 4 bytes of " + uri, {'<', 'p', '>', 'u'}};
  };
  WebRequest unsent = WebRequest::Get("/a.html");
  EXPECT_FALSE(unsent.isDone());
  EXPECT_EQ(unsent.result(), Result::InProgress);
  EXPECT_TRUE(unsent.data().empty());

  // The test writes no such file: the answer is the transport's, and a failed result still keeps
  // the bytes that came with it.
  WebRequest r = Finished("/a.html");
  engine.Service<WebTransport>().answer = nullptr;  // a request answered keeps its answer
  EXPECT_EQ(r.result(), Result::DataProcessingError);
  EXPECT_EQ(r.error(), "stopped after 4 bytes of /a.html");
  EXPECT_EQ(Text(r), "<p>u");
}

}  // namespace
}  // namespace engine
