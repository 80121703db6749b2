<g stroke="{{OUTLINE}}" stroke-width="1" stroke-linejoin="round">
<path d="M 0 {{HORIZON}} L 0 40 Q 30 30 60 50 Q 90 40 120 70 L 130 {{HORIZON}} Z" fill="#1f7a3a"/>
<path d="M 200 {{HORIZON}} L 210 60 Q 250 30 290 44 Q 310 38 320 40 L 320 {{HORIZON}} Z" fill="#1f7a3a"/>
<path d="M 0 {{HORIZON}} L 0 70 Q 40 60 80 80 L 96 {{HORIZON}} Z M 230 {{HORIZON}} L 240 80 Q 280 66 320 74 L 320 {{HORIZON}} Z" fill="#2fa04a"/>
<path d="M 20 70 L 22 {{HORIZON}} M 60 60 L 58 {{HORIZON}} M 270 60 L 268 {{HORIZON}}" stroke="#6a4a2a" stroke-width="3"/>
</g>
