"""Builds the Python module with the project's own CMake tree (library and module only).

    /usr/bin/python3 -m venv --system-site-packages .venv
    .venv/bin/pip install --no-build-isolation .

Needs CMake, a C++20 compiler, nlohmann-json3-dev and pybind11 (Debian: pybind11-dev,
python3-pybind11, python3-numpy); nothing is fetched.
"""
import os
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


class CMakeExtension(Extension):
    def __init__(self, name):
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        import pybind11

        package_dir = Path(self.get_ext_fullpath(ext.name)).resolve().parent
        build_dir = Path(self.build_temp).resolve() / "cmake"
        generator = ["-G", "Ninja"] if shutil.which("ninja") else []
        off = ["TESTS", "BENCHMARKS", "CLI", "HOST", "INSTALL"]
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build_dir), *generator, "-DCMAKE_BUILD_TYPE=Release",
                        *[f"-DPLINKWELL_{o}=OFF" for o in off], "-DPLINKWELL_PYTHON=ON",
                        f"-DPython3_EXECUTABLE={sys.executable}", f"-Dpybind11_DIR={pybind11.get_cmake_dir()}",
                        f"-DPLINKWELL_PYTHON_PACKAGE_DIR={package_dir}"], check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(min(4, os.cpu_count() or 1)))
        subprocess.run(["cmake", "--build", str(build_dir), "--target", "plinkwell_python", "-j", jobs], check=True)


setup(ext_modules=[CMakeExtension("plinkwell._plinkwell")], cmdclass={"build_ext": CMakeBuild})
