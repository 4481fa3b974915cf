/*
 * The handlers do nothing but set lock-free flags, which the program polls through Requested and
 * TakeReport, so the real work happens outside signal context.
 */
#include "app/StopSignal.h"

#include <signal.h>

namespace fp {
namespace {

std::atomic<bool> g_requested{false};
// A handler can interrupt a thread mid-access, so the atomic must not hide a lock.
static_assert(std::atomic<bool>::is_always_lock_free);

std::atomic<bool> g_report{false};

void OnSignal(int) { g_requested.store(true); }
void OnReport(int) { g_report.store(true); }

}  // namespace

void StopSignal::Install() {
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  action.sa_handler = OnReport;
  sigaction(SIGUSR1, &action, nullptr);
  // A parent may have started us with them blocked; one already pending arrives now.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGUSR1);
  sigprocmask(SIG_UNBLOCK, &stops, nullptr);
}

bool StopSignal::Requested() { return g_requested.load(); }

// Reading and clearing in one step loses no signal; several before one call count once.
bool StopSignal::TakeReport() { return g_report.exchange(false); }

}  // namespace fp
