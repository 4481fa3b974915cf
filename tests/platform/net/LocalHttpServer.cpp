/*
 * Implements the loopback server used by the network tests, plain or with TLS, and the loop that
 * steps the engine while real time passes. Start binds first and then listens on a thread of its
 * own; the destructor ends stalled handlers, stops the server and joins that thread.
 */
#include "platform/net/LocalHttpServer.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <stdexcept>

#include "support/Harness.h"

namespace fp::test {

namespace {

// A server made from a new P-256 key and a one-day certificate for 127.0.0.1 signed by itself.
std::unique_ptr<httplib::Server> MakeSelfSignedServer() {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  X509* cert = X509_new();
  if (!key || !cert) throw std::runtime_error("cannot make a test key");
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Valid from a minute ago, so a start time rounded to the second cannot lie in the future.
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  // The signature covers the fields set above, so signing has to come last.
  X509_sign(cert, key, EVP_sha256());
  auto server = std::make_unique<httplib::SSLServer>(cert, key);
  // The server's TLS context holds its own references to both, so these can be released.
  X509_free(cert);
  EVP_PKEY_free(key);
  return server;
}

}  // namespace

LocalHttpServer::LocalHttpServer(Tls tls)
    : tls_(tls == Tls::SelfSigned),
      server_(tls_ ? MakeSelfSignedServer() : std::make_unique<httplib::Server>()) {
  // Runs on the server's threads, which is why the counter is atomic.
  server_->set_logger([this](const httplib::Request&, const httplib::Response&) { ++requests_; });
}

LocalHttpServer::~LocalHttpServer() {
  // Must come before the join: a handler inside Stall would otherwise hold up shutdown for its
  // full time.
  closing_ = true;
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

bool LocalHttpServer::Start() {
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only reaches a server that is already running.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void LocalHttpServer::Stall(double seconds) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!closing_ && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool StepUntilNetworkDone(Harness& h, const std::function<bool()>& done, double maxSeconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  // Tested before the first step, so a request that is already done costs no frame.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    h.Step();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

}  // namespace fp::test
