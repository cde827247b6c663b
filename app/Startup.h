#pragma once

// The whole program: start-up, frame loop and shutdown. Returns main's exit status.
int runLitscene();
