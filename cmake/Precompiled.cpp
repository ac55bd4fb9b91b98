// Compiles the shared precompiled headers (cmake/Precompiled.cmake); holds no code of its own.
