// Shared fixtures for the test executables live in this folder.
