// Shared by the service sources only: the configuration in force, answers due a number of
// frames after a call, and each service's start and stop. The game includes the service headers.
#pragma once

#include "platform/json/json.h"
#include "platform/services/services.h"

namespace plat::detail {

const ServicesConfig& services_config();
// False, with one log line until the next start, while the services are stopped.
bool services_ready();

enum class AnswerKind { social, system };
// Posted by the poller at the start of the frame that comes `frames` frames after this one
// (at least 1), so an answer is delivered in that frame's asynchronous events.
void services_answer_after(int frames, AnswerKind kind, Json event);

void analytics_start(const ServicesConfig& c);
void analytics_stop();
void ads_start(const ServicesConfig& c);
void ads_stop();
void signin_start_service(const ServicesConfig& c);
void signin_stop_service();
void web_start(const ServicesConfig& c);
void web_stop();
void web_poll();
void keyboard_start(const ServicesConfig& c);
void keyboard_stop();

}  // namespace plat::detail
