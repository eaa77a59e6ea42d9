#pragma once
// A GET request for a URI, answered off the calling thread. The game reads its packaged files
// through it where they are not plain files (inside the Android package). This build has no
// network of its own: it serves local files only, given as "file://" URIs or absolute paths, and
// anything else ends in a connection error.
//   WebRequest request = WebRequest::Get(uri);
//   request.SendWebRequest();
//   while (!request.isDone()) std::this_thread::yield();   // or look once a frame
//   if (request.result() == WebRequest::Result::Success) Use(request.data());
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class WebRequest {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
  struct Response {
    Result result = Result::ConnectionError;
    long responseCode = 0;  // 200, 404...; 0 when nothing answered
    std::string error;      // empty on success
    std::vector<std::uint8_t> data;
  };
  // Answers a request in place of the local file reader (see WebTransport), on the request's thread.
  using Transport = std::function<Response(const std::string& uri)>;

  static WebRequest Get(std::string uri);
  WebRequest(WebRequest&&) noexcept;
  WebRequest& operator=(WebRequest&&) noexcept;
  ~WebRequest();  // waits for a request still being answered

  // Sends it once; later calls do nothing. The current engine's WebTransport answers, if it has one.
  void SendWebRequest();
  bool isDone() const;
  // Each reads as InProgress / 0 / empty until isDone().
  Result result() const;
  long responseCode() const;
  const std::string& error() const;
  const std::vector<std::uint8_t>& data() const;  // the received bytes (a failed request may hold part)
  const std::string& uri() const;

 private:
  struct State;
  explicit WebRequest(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
