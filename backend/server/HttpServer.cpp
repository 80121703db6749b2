#include "backend/server/HttpServer.h"

#include <httplib.h>

#include "backend/server/Service.h"

namespace backend {

HttpServer::HttpServer(Service& service, int threads) : service_(service), server_(std::make_unique<httplib::Server>()) {
  // Clients keep their connections open, and each open connection holds a worker while it lasts.
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  // Bodies somewhat over the limit still reach the service, which answers in its own error shape.
  server_->set_payload_max_length(service.Config().maxBodyBytes + 4096);
  server_->set_read_timeout(10, 0);
  server_->set_write_timeout(10, 0);
  server_->set_keep_alive_max_count(100000);
  server_->set_tcp_nodelay(true);

  server_->Post(R"(/Client/([A-Za-z]+))", [this](const httplib::Request& req, httplib::Response& res) {
    ServiceReply reply = service_.Handle(req.matches[1].str(), req.get_header_value("X-Authorization"), req.body);
    res.status = reply.status;
    res.set_content(reply.body, "application/json");
  });
  server_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    const char* name = res.status == 413 ? "RequestTooLarge" : res.status == 404 ? "APINotFound" : "InvalidRequest";
    int code = res.status == 413 ? 1124 : res.status == 404 ? 1133 : 1071;
    std::string body = std::string(R"({"code":)") + std::to_string(res.status) + R"(,"status":"Error","error":")" +
                       name + R"(","errorCode":)" + std::to_string(code) + R"(,"errorMessage":")" + name + R"("})";
    res.set_content(body, "application/json");
  });
}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Start(const std::string& host, int port) {
  if (port == 0) {
    port_ = server_->bind_to_any_port(host.c_str());
  } else {
    port_ = server_->bind_to_port(host.c_str(), port) ? port : -1;
  }
  if (port_ < 0) return -1;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  return port_;
}

void HttpServer::Stop() {
  if (thread_.joinable()) {
    server_->stop();
    thread_.join();
  }
}

}  // namespace backend
