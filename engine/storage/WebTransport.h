#pragma once
// WebTransport: an engine service that answers the web requests sent while its engine is the
// current one, in place of the local file reader; a stand-in for a server or for the package a
// phone reads its files from.
//   engine.Service<WebTransport>().answer = [](const std::string& uri) { return Response{...}; };
#include "engine/storage/WebRequest.h"

namespace engine {

struct WebTransport {
  WebRequest::Transport answer;  // empty: the local file reader; runs on the request's thread
};

}  // namespace engine
