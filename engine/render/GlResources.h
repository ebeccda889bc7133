#pragma once
// Small owners of GL objects and the mesh upload cache. Private to the renderer.
#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace engine::render {

// A linked program; id 0 when compiling or linking failed (the reason is logged).
class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const char* vertex, const char* fragment, const char* name, DebugLog& log);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& o) noexcept : id_(o.id_), locations_(std::move(o.locations_)) { o.id_ = 0; }
  GlProgram& operator=(GlProgram&& o) noexcept;

  GLuint id() const { return id_; }
  // The uniform's location, looked up once.
  GLint uniform(const char* name);

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

// Where the mesh shader reads an instance's world matrix (four columns) and
// normal matrix (three).
inline constexpr GLuint kInstanceModel = 3, kInstanceNormal = 7;

// A mesh in GPU buffers. Every mesh is drawn through one vertex array
// object its cache shares (a driver's is kilobytes, and a level has hundreds
// of meshes); a draw points it at the mesh's buffers.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;  // vao: the cache's shared one
  GLsizei indexCount = 0;
  GLenum indexType = GL_UNSIGNED_SHORT;
  void draw() const;
  // `count` copies, the mesh shader's per-instance matrices read from
  // `instances` starting `offset` bytes in.
  void drawInstances(GLuint instances, std::size_t offset, GLsizei count) const;
};

// Uploads each mesh once and keeps it while the mesh lives; a mesh freed
// by its last owner has its buffers freed at the next sweep. After the
// upload a mesh built to drop its arrays (CpuCopy) has them freed.
class MeshCache {
 public:
  ~MeshCache();
  const GpuMesh& get(const std::shared_ptr<const Mesh>& mesh);
  // Frees the buffers of meshes nobody holds any more.
  void sweep();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> owner;
    GpuMesh gpu;
  };
  GpuMesh upload(const Mesh& mesh);
  static void release(GpuMesh& gpu);
  std::unordered_map<const Mesh*, Entry> entries_;
  GLuint vao_ = 0;  // the one every mesh is drawn through, made at the first upload
};

}  // namespace engine::render
