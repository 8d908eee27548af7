tool
extends EditorImportPlugin

# Turns a .plinkwell file into an AudioStreamSample at import time. The file holds either a
# sound recipe or a layer project ("app": "vq-plinkwell"), as the studio and plinkwell-cli save
# them; plinkwell-cli renders it to a WAV file at the import's rate and depth, and the WAV's
# samples become the resource, so the game ships the rendered sound and no renderer.
#
# Where plinkwell-cli is: the project setting "plinkwell/cli_path", else the environment
# variable PLINKWELL_CLI, else "plinkwell-cli" on PATH.

const RATES = [8000, 11025, 22050, 32000, 44100, 48000, 96000]
const DEPTHS = [8, 16]
const FINISH = ["none", "normalize", "level"]
const PROJECT_APP = "vq-plinkwell"


func get_importer_name():
	return "plinkwell.sound"


func get_visible_name():
	return "Plinkwell sound"


func get_recognized_extensions():
	return ["plinkwell"]


func get_save_extension():
	return "sample"


func get_resource_type():
	return "AudioStreamSample"


func get_preset_count():
	return 1


func get_preset_name(_preset):
	return "Default"


func get_import_order():
	return 0


func get_priority():
	return 1.0


func get_import_options(_preset):
	return [
		{"name": "rate", "default_value": RATES.find(48000), "property_hint": PROPERTY_HINT_ENUM,
			"hint_string": PoolStringArray(RATES).join(",")},
		{"name": "depth", "default_value": DEPTHS.find(16), "property_hint": PROPERTY_HINT_ENUM,
			"hint_string": PoolStringArray(DEPTHS).join(",")},
		{"name": "loop", "default_value": false},
		# Layer projects only: Finish's final level over the mix.
		{"name": "finish", "default_value": 0, "property_hint": PROPERTY_HINT_ENUM,
			"hint_string": "None,Normalize,Level"},
		{"name": "finish_level_db", "default_value": 0.0, "property_hint": PROPERTY_HINT_RANGE,
			"hint_string": "-60,24,0.1"},
	]


func get_option_visibility(_option, _options):
	return true


func import(source_file, save_path, options, _platform_variants, _gen_files):
	var rate = RATES[options.rate]
	var depth = DEPTHS[options.depth]
	var source = ProjectSettings.globalize_path(source_file)
	var wav_path = ProjectSettings.globalize_path(save_path + ".render.wav")
	var args = render_arguments(source, wav_path, rate, depth, options)
	if args.empty():
		push_error("Plinkwell: %s holds neither a recipe nor a layer project" % source_file)
		return ERR_PARSE_ERROR
	var output = []
	var status = OS.execute(cli_path(), args, true, output, true)
	if status != 0:
		push_error("Plinkwell: %s: %s" % [source_file, PoolStringArray(output).join("").strip_edges()])
		return ERR_COMPILATION_FAILED
	var stream = stream_from_wav(wav_path)
	Directory.new().remove(wav_path)
	if stream == null:
		push_error("Plinkwell: plinkwell-cli wrote no readable WAV file for %s" % source_file)
		return ERR_FILE_CORRUPT
	if options.loop:
		stream.loop_mode = AudioStreamSample.LOOP_FORWARD
		stream.loop_end = stream.data.size() / (depth / 8) / (2 if stream.stereo else 1)
	return ResourceSaver.save("%s.%s" % [save_path, get_save_extension()], stream)


func cli_path():
	if ProjectSettings.has_setting("plinkwell/cli_path"):
		var configured = str(ProjectSettings.get_setting("plinkwell/cli_path"))
		if configured != "":
			return configured
	var from_environment = OS.get_environment("PLINKWELL_CLI")
	return from_environment if from_environment != "" else "plinkwell-cli"


# The command line that renders the file: `render` for a recipe, `mix` for a layer project.
func render_arguments(source, wav_path, rate, depth, options):
	var file = File.new()
	if file.open(source, File.READ) != OK:
		return []
	var parsed = JSON.parse(file.get_as_text())
	file.close()
	if parsed.error != OK or typeof(parsed.result) != TYPE_DICTIONARY:
		return []
	var settings = ["-o", wav_path, "--rate", str(rate), "--depth", str(depth)]
	if parsed.result.get("app", "") != PROJECT_APP:
		return ["render", source] + settings
	var args = ["mix", source] + settings
	match FINISH[options.finish]:
		"normalize":
			args += ["--finish", "--normalize"]
		"level":
			args += ["--finish", "--level", str(options.finish_level_db)]
	return args


# The samples of a PCM WAV file as AudioStreamSample stores them: 16-bit as written, 8-bit
# moved from unsigned to signed.
func stream_from_wav(path):
	var file = File.new()
	if file.open(path, File.READ) != OK:
		return null
	var bytes = file.get_buffer(file.get_len())
	file.close()
	if bytes.size() < 12 or bytes.subarray(0, 3).get_string_from_ascii() != "RIFF" \
			or bytes.subarray(8, 11).get_string_from_ascii() != "WAVE":
		return null
	var channels = 0
	var rate = 0
	var bits = 0
	var data = null
	var at = 12
	while at + 8 <= bytes.size():
		var id = bytes.subarray(at, at + 3).get_string_from_ascii()
		var size = little_endian(bytes, at + 4, 4)
		var body = at + 8
		if body + size > bytes.size():
			return null
		if id == "fmt ":
			channels = little_endian(bytes, body + 2, 2)
			rate = little_endian(bytes, body + 4, 4)
			bits = little_endian(bytes, body + 14, 2)
		elif id == "data":
			data = bytes.subarray(body, body + size - 1) if size > 0 else PoolByteArray()
		at = body + size + (size % 2)
	if data == null or not (bits == 8 or bits == 16) or not (channels == 1 or channels == 2):
		return null
	if bits == 8:
		for i in range(data.size()):
			data[i] = (data[i] + 128) % 256
	var stream = AudioStreamSample.new()
	stream.format = AudioStreamSample.FORMAT_8_BITS if bits == 8 else AudioStreamSample.FORMAT_16_BITS
	stream.mix_rate = rate
	stream.stereo = channels == 2
	stream.data = data
	return stream


func little_endian(bytes, at, count):
	var value = 0
	for i in range(count):
		value |= bytes[at + i] << (8 * i)
	return value
