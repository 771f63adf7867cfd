// An empty source: a target with no sources of its own still builds.
namespace {}
