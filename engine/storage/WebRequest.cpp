/*
 * Runs each request on its own worker thread while the owner polls for the answer. SendWebRequest
 * picks a transport and starts the worker, which fills the shared State and then sets its done
 * flag; the accessors check that flag first and give placeholders until it is set. Without a
 * WebTransport answer function from the current engine, the worker reads a local file.
 */
#include "engine/storage/WebRequest.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/WebTransport.h"

namespace engine {

// Lives on the heap so its address survives a move of the WebRequest; the worker holds a raw
// pointer to it.
struct WebRequest::State {
  std::string uri;
  bool sent = false;
  std::atomic<bool> done{false};
  Response response;  // written by the worker before `done`, read after it
  std::thread worker;
};

namespace {

WebRequest::Response Refused(std::string error) {
  WebRequest::Response r;
  r.result = WebRequest::Result::ConnectionError;
  r.error = std::move(error);
  return r;
}

// The local file reader: "file:///a/b" or "/a/b". A missing file answers as a server would.
WebRequest::Response ReadLocal(const std::string& uri) {
  constexpr std::string_view kScheme = "file://";
  std::string path = uri.rfind(kScheme, 0) == 0 ? uri.substr(kScheme.size()) : uri;
  if (path.empty() || path.front() != '/') return Refused("Cannot connect to destination host: " + uri);
  auto bytes = FileIO::ReadAllBytes(path);
  WebRequest::Response r;
  if (!bytes) {
    r.result = bytes.notFound() ? WebRequest::Result::ProtocolError : WebRequest::Result::ConnectionError;
    r.responseCode = bytes.notFound() ? 404 : 0;
    r.error = bytes.notFound() ? "HTTP/1.1 404 Not Found" : bytes.error();
    return r;
  }
  r.result = WebRequest::Result::Success;
  r.responseCode = 200;
  r.data = std::move(*bytes);
  return r;
}

// Static, so error() and data() can return references before the answer exists.
const WebRequest::Response& Pending() {
  static const WebRequest::Response pending{WebRequest::Result::InProgress, 0, {}, {}};
  return pending;
}

}  // namespace

WebRequest::WebRequest(std::unique_ptr<State> state) : state_(std::move(state)) {}
WebRequest::WebRequest(WebRequest&&) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    // The old worker may still be writing to the old State, so assignment blocks until it ends
    // before freeing that State.
    if (state_ && state_->worker.joinable()) state_->worker.join();
    state_ = std::move(other.state_);
  }
  return *this;
}

WebRequest::~WebRequest() {
  if (state_ && state_->worker.joinable()) state_->worker.join();
}

WebRequest WebRequest::Get(std::string uri) {
  auto state = std::make_unique<State>();
  state->uri = std::move(uri);
  return WebRequest(std::move(state));
}

void WebRequest::SendWebRequest() {
  if (state_->sent) return;
  state_->sent = true;
  // Looked up on the calling thread; the worker gets its own function and never asks for the
  // engine.
  Transport transport;
  if (Engine* engine = Engine::TryCurrent())
    if (auto* service = engine->FindService<WebTransport>()) transport = service->answer;
  State* s = state_.get();
  s->worker = std::thread([s, transport = std::move(transport)] {
    s->response = transport ? transport(s->uri) : ReadLocal(s->uri);
    // A finished request must not read as InProgress, or a caller polling result() would never
    // stop.
    if (s->response.result == Result::InProgress) s->response.result = Result::ConnectionError;
    // Must stay last: the release pairs with the acquire in isDone(), making the whole response
    // visible.
    s->done.store(true, std::memory_order_release);
  });
}

bool WebRequest::isDone() const { return state_->done.load(std::memory_order_acquire); }

WebRequest::Result WebRequest::result() const {
  return isDone() ? state_->response.result : Result::InProgress;
}
long WebRequest::responseCode() const { return isDone() ? state_->response.responseCode : 0; }
const std::string& WebRequest::error() const { return isDone() ? state_->response.error : Pending().error; }
const std::vector<std::uint8_t>& WebRequest::data() const {
  return isDone() ? state_->response.data : Pending().data;
}
const std::string& WebRequest::uri() const { return state_->uri; }

}  // namespace engine
